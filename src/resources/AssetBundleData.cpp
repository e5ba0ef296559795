#include "resources/AssetBundleData.h"

#include "resources/ResourceConfig.h"
#include "resources/ResourceMainfest.h"

namespace resources {

namespace {

// "<package>!assets/<file>" names a file of the package's assets folder; our assets folder
// stands for the package.
std::filesystem::path FileOf(const std::string& formatted) {
    static const std::string marker = "!assets/";
    const size_t at = formatted.find(marker);
    if (at == std::string::npos)
        return formatted;
    return std::filesystem::path(formatted.substr(0, at)) / formatted.substr(at + marker.size());
}

}  // namespace

bool AssetBundleData::Load() {
    const GameResource::BundleState state = ResourceMainfest::GetBundleState(m_bundleId);
    if (state.bundleId == -1)
        return false;
    // Preload bundles keep the reference taken at start; bundles that may not unload stay.
    m_unloadable = state.canunload && !state.preload;
    m_assetBundle = engine::Ref<engine::AssetBundle>(engine::AssetBundle::LoadFromFile(
        FileOf(ResourceConfig::FormatPath(m_bundleId, state.exportPath))));
    return static_cast<bool>(m_assetBundle);
}

void AssetBundleData::Unload(bool unloadAllLoadedObjects) {
    if (engine::AssetBundle* bundle = m_assetBundle.Get())
        bundle->Unload(unloadAllLoadedObjects);
    m_assetBundle.Reset();
}

bool AssetBundleData::TimeOut() const {
    return ElapsedMilliseconds() > ResourceConfig::BUNDLE_TIME_OUT;
}

}  // namespace resources
