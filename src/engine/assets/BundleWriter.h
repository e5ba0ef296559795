#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/BundleManifest.h"

namespace engine {

// Builds asset bundles from folders: the writer behind the tool trainarena_bundle, the
// development source of AssetBundleManager and the tests.
//
// Every folder under a root that holds files becomes one bundle, named by its path from
// the root, lower-cased ("Data/Common" -> "data/common"); it holds that folder's files, not
// those of its sub-folders. An asset is named by its file name without the extension.
// Files and folders whose names start with '.' are left out, and so are files directly in
// the root.
class BundleWriter {
public:
    struct FolderBundle {
        std::string name;                 // "data/common"
        std::filesystem::path folder;     // the source folder
        std::string relativeFolder;       // "Data/Common"
        std::vector<std::string> assets;  // asset names, sorted
    };

    // The folders under `root` that become bundles, sorted by name. nullopt with `error` set
    // when the root cannot be read or two folders differ only in case.
    static std::optional<std::vector<FolderBundle>> FindBundles(const std::filesystem::path& root,
                                                                std::string& error);

    // The bytes of the bundle made of one folder's files. nullopt with `error` set when a
    // file cannot be read or two files share a name.
    static std::optional<std::vector<uint8_t>> BuildBundle(const std::filesystem::path& folder,
                                                           std::string_view bundleName,
                                                           std::string& error);

    // Writes every bundle of `source` as <output>/<name>.bundle and the manifest as
    // <output>/manifest.json; gives the manifest written.
    static std::optional<BundleManifest> WriteAll(const std::filesystem::path& source,
                                                  const std::filesystem::path& output,
                                                  std::string& error);
};

}  // namespace engine
