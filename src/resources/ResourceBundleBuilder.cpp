/*
 * Makes one pass over the source folders, turning each into a bundle file and a manifest record,
 * and writes the manifest last. The running number ties them together: it names the file, the
 * bundle's internal name, the state and the target of each asset path. A failure returns at once
 * with `error` set and leaves the bundle files already written in place.
 */
#include "resources/ResourceBundleBuilder.h"

#include <exception>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/system/AssetFiles.h"
#include "resources/BundleMainfest.h"
#include "resources/ResourceConfig.h"

namespace resources {

std::optional<std::vector<ResourceBundleBuilder::Built>> ResourceBundleBuilder::WriteAll(
    const std::filesystem::path& source, const std::filesystem::path& output, std::string& error) {
    using namespace BundleManager;
    auto folders = engine::BundleWriter::FindBundles(source, error);
    if (!folders)
        return std::nullopt;
    const auto dir = output / ResourceConfig::PATH_DIR_NAME;
    BundleMainfest manifest;
    std::vector<BundleState> states;
    std::vector<Built> built;
    int32_t id = 0;
    for (const auto& folder : *folders) {
        ++id;
        const std::string name = ResourceConfig::PATH_DIR_NAME + "/" + std::to_string(id);
        auto bytes = engine::BundleWriter::BuildBundle(folder.folder, name, error);
        if (!bytes)
            return std::nullopt;
        const auto file = dir / (std::to_string(id) + "." + ResourceConfig::BUNDLE_SUFFIX);
        if (!engine::WriteFileAtomically(file, std::span<const uint8_t>(*bytes))) {
            error = "cannot write " + file.string();
            return std::nullopt;
        }
        BundleState state;
        state.bundleID = std::to_string(id);
        state.crc = engine::bundleformat::Crc32(*bytes);
        // The checksum covers the whole file's bytes, and one value fills both fields.
        state.compressCrc = state.crc;
        state.version = 1;
        state.size = static_cast<int64_t>(bytes->size());
        state.loadState = BundleLoadState::UnloadOnUnloadAsset;
        state.storePos = BundleStorePos::StreamingAssets;
        states.push_back(state);
        Built b{id, folder.relativeFolder, {}, bytes->size()};
        for (const auto& asset : folder.assets) {
            b.paths.push_back(folder.relativeFolder + "/" + asset);
            manifest.AddPathToBundle(b.paths.back(), state.bundleID);
        }
        built.push_back(std::move(b));
    }
    // No dependency is added in this function, so the manifest's last table is written with a
    // count of 0.
    manifest.AddBundleState(&states);
    // SaveBytes reports failure by throwing; the catch turns that into this function's own form,
    // error text and nullopt.
    try {
        manifest.SaveBytes((dir / "manifest.bytes").string());
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return built;
}

}  // namespace resources
