#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a folder of asset bundles holds: the file "manifest.json" next to the bundles,
//   {"format": "trainarena-bundles", "version": 1,
//    "bundles": [{"name": "data/common", "file": "data/common.bundle", "size": 1234,
//                 "crc": 3735928559, "assets": ["Item", "Level"]}, ...]}
// A bundle is named by its source folder's path, lower-cased; "file" is relative to the
// manifest; size and crc (CRC-32 of the whole file) let a stale or partly downloaded
// bundle be told apart from the one listed.
struct BundleInfo {
    std::string name;
    std::string file;
    uint64_t size = 0;
    uint32_t crc = 0;
    std::vector<std::string> assets;
};

class BundleManifest {
public:
    static constexpr const char* kFileName = "manifest.json";

    // nullopt with `error` set when the text is not a manifest.
    static std::optional<BundleManifest> Parse(std::string_view text, std::string& error);
    std::string ToJson() const;

    const BundleInfo* Find(std::string_view bundleName) const;

    std::vector<BundleInfo> bundles;
};

// Whether a name can name a bundle: a safe resource path in lower case.
bool IsValidBundleName(std::string_view name);

}  // namespace engine
