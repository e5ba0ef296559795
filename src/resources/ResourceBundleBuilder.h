#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace resources {

// The build step of the library's bundles: one bundle per folder of the source that holds
// files, numbered 1, 2, ... in the folders' sorted name order and written as
// <output>/res/<id>.assetbundle (internal name "res/<id>"), and <output>/res/manifest.bytes
// naming each asset by its resource path without extension ("Config/hello").
class ResourceBundleBuilder {
public:
    struct Built {
        int32_t id = 0;
        std::string folder;  // "Config"
        std::vector<std::string> paths;
        uint64_t size = 0;
    };

    // nullopt with `error` set when the source cannot be read or a file not written.
    static std::optional<std::vector<Built>> WriteAll(const std::filesystem::path& source,
                                                      const std::filesystem::path& output,
                                                      std::string& error);
};

}  // namespace resources
