#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "resources/AssetBundleData.h"
#include "resources/ResourceSingleton.h"

namespace resources {

// Keeps the library's bundles loaded while something references them, with the bundles they
// need. A bundle nobody references waits, idle, in a short delayed-unload queue before it is
// unloaded, so a bundle let go and needed again soon is not read twice. (Not the engine's
// AssetBundleManager: the two share nothing.)
class AssetBundleManager : public ResourceSingleton<AssetBundleManager> {
public:
    // The bundle holding the resource of this path hash, loaded with its dependencies, one
    // reference taken on each; nullptr when the hash names no bundle or its file did not load.
    engine::AssetBundle* Load(uint64_t hashID);
    // Gives back the references one Load of the hash took.
    void Unload(uint64_t hashID);
    // Unloads every unreferenced unloadable bundle at once, sparing those of the given hashes.
    void UnloadUnusedAssets(const std::vector<uint64_t>& resHashs);
    // Unloads every bundle, reads the manifest again and loads the preload bundles.
    void ReloadAssetBundle();

    bool Init() override;
    bool UnInit() override;
    // One step of the delayed-unload queue.
    void Update();

    // For tests and callers that inspect the cache.
    AssetBundleData* Find(int32_t bundleId) const;
    const std::list<int32_t>& CacheQueue() const { return m_cacheUnloadBundle; }

private:
    void LoadPreLoadBundle();
    void LoadAssetBundleDataWithDepend(int32_t bundleId);
    AssetBundleData* LoadAssetBundleData(int32_t bundleId);
    void UnloadAssetBundleDataWithDepend(uint64_t hashID);
    void UnloadBundleData(AssetBundleData* data);
    void UpdateCacheBundeList(bool force);
    void UnloadUnloadingAssetBundle(bool all);
    void UpdateBundleRef(int32_t bundleId, bool addRef);
    void UpdateBundleDataRef(AssetBundleData* data, bool addRef);

    std::list<int32_t> m_cacheUnloadBundle;
    std::map<int32_t, std::unique_ptr<AssetBundleData>> m_assetBundleDict;
};

}  // namespace resources
