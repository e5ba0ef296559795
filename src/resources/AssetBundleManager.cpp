/*
 * Maps bundle ids to reference-counted records and decides when each engine bundle is opened and
 * closed. A load takes one reference on each listed dependency and then on the bundle itself; the
 * matching unload gives them back and may queue the bundle's id. The queue holds ids rather than
 * pointers, so a record can be erased or referenced again while its id waits, and each queue step
 * looks the id up afresh.
 */
#include "resources/AssetBundleManager.h"

#include <algorithm>

#include "resources/ResourceConfig.h"
#include "resources/ResourceMainfest.h"
#include "resources/ResourceUpdater.h"

namespace resources {

namespace {

// Visits only the values on the bundle's own chain, without descending into the dependencies of a
// dependency; -1 ends the walk, so a bundle with none visits nothing.
template <class F>
void ForEachDependency(int32_t bundleId, F&& visit) {
    for (int32_t node = ResourceMainfest::GetDependFirst(bundleId); node != -1;
         node = ResourceMainfest::GetDependNext(node))
        visit(ResourceMainfest::GetDependValue(node));
}

}  // namespace

bool AssetBundleManager::Init() {
    ResourceUpdater::Instance();
    ResourceUpdater::RegisterUpdater({this, &AssetBundleManager::Update});
    LoadPreLoadBundle();
    return ResourceSingleton::Init();
}

bool AssetBundleManager::UnInit() {
    ResourceUpdater::UnRegisterUpdater({this, &AssetBundleManager::Update});
    return ResourceSingleton::UnInit();
}

void AssetBundleManager::Update() {
    UpdateCacheBundeList(false);
}

AssetBundleData* AssetBundleManager::Find(int32_t bundleId) const {
    auto it = m_assetBundleDict.find(bundleId);
    return it == m_assetBundleDict.end() ? nullptr : it->second.get();
}

engine::AssetBundle* AssetBundleManager::Load(uint64_t hashID) {
    const int32_t bundle = ResourceMainfest::GetBundleID(hashID);
    if (bundle == -1)
        return nullptr;
    // References are taken even when the file does not open, so a nullptr for a known hash still
    // has counts to give back through Unload.
    LoadAssetBundleDataWithDepend(bundle);
    AssetBundleData* data = Find(bundle);
    return data ? data->GetAssetBundle() : nullptr;
}

void AssetBundleManager::Unload(uint64_t hashID) {
    UnloadAssetBundleDataWithDepend(hashID);
}

void AssetBundleManager::LoadAssetBundleDataWithDepend(int32_t bundleId) {
    ForEachDependency(bundleId, [&](int32_t depend) { LoadAssetBundleData(depend); });
    LoadAssetBundleData(bundleId);
}

// A record whose file failed to open is found by later calls, so opening is tried again only after
// that record has been erased.
AssetBundleData* AssetBundleManager::LoadAssetBundleData(int32_t bundleId) {
    AssetBundleData* data = Find(bundleId);
    if (!data) {
        auto made = std::make_unique<AssetBundleData>(bundleId);
        made->Load();  // kept whatever the outcome
        data = made.get();
        m_assetBundleDict.emplace(bundleId, std::move(made));
    }
    data->AddRef();
    return data;
}

void AssetBundleManager::UnloadAssetBundleDataWithDepend(uint64_t hashID) {
    const int32_t bundle = ResourceMainfest::GetBundleID(hashID);
    if (bundle == -1)
        return;
    AssetBundleData* data = Find(bundle);
    if (!data)
        return;
    ForEachDependency(bundle, [&](int32_t depend) {
        if (AssetBundleData* d = Find(depend))
            d->Release();
    });
    data->Release();
    if (data->Unloadable())
        UnloadBundleData(data);
}

void AssetBundleManager::UnloadBundleData(AssetBundleData* data) {
    if (!data || !data->Unloadable())
        return;
    const int32_t id = data->GetBundleId();
    if (std::find(m_cacheUnloadBundle.begin(), m_cacheUnloadBundle.end(), id) !=
        m_cacheUnloadBundle.end())
        return;
    if (m_cacheUnloadBundle.size() >= static_cast<size_t>(ResourceConfig::MAX_CACHE_BUNDLE_SIZE)) {
        // Kept referenced meanwhile, so the forced step never unloads this very bundle.
        data->AddRef();
        // The forced step takes the head off the queue whether it is unloaded or merely dropped,
        // which makes room for the push below.
        UpdateCacheBundeList(true);
        data->Release();
    }
    m_cacheUnloadBundle.push_back(id);
}

// Only the head is looked at, so a call removes at most one id. A bundle loaded and released again
// while waiting keeps its place with a fresh idle time, and the ids behind it wait too.
void AssetBundleManager::UpdateCacheBundeList(bool force) {
    if (m_cacheUnloadBundle.empty())
        return;
    const int32_t head = m_cacheUnloadBundle.front();
    AssetBundleData* data = Find(head);
    if (!data || !data->Unloadable()) {
        m_cacheUnloadBundle.pop_front();  // referenced again, or gone: it stays as it is
        return;
    }
    if (force || data->TimeOut()) {
        m_cacheUnloadBundle.pop_front();
        data->Unload(false);
        m_assetBundleDict.erase(head);
    }
}

void AssetBundleManager::UnloadUnusedAssets(const std::vector<uint64_t>& resHashs) {
    // The temporary reference lifts an idle listed bundle from 0 to 1, so the sweep passes it
    // over; the second loop returns it to 0. A hash listed twice is added twice and released
    // twice.
    for (uint64_t hash : resHashs)
        if (const int32_t bundle = ResourceMainfest::GetBundleID(hash); bundle != -1)
            UpdateBundleRef(bundle, true);
    UnloadUnloadingAssetBundle(false);
    for (uint64_t hash : resHashs)
        if (const int32_t bundle = ResourceMainfest::GetBundleID(hash); bundle != -1)
            UpdateBundleRef(bundle, false);
}

void AssetBundleManager::UnloadUnloadingAssetBundle(bool all) {
    // Ids are gathered first because erasing inside the range loop would invalidate its iterator.
    // With `all`, counts and the unloadable flag are ignored.
    std::vector<int32_t> ids;
    for (const auto& [id, data] : m_assetBundleDict)
        if (all || data->Unloadable())
            ids.push_back(id);
    for (int32_t id : ids) {
        Find(id)->Unload(false);
        m_assetBundleDict.erase(id);
    }
}

void AssetBundleManager::UpdateBundleRef(int32_t bundleId, bool addRef) {
    UpdateBundleDataRef(Find(bundleId), addRef);
    ForEachDependency(bundleId, [&](int32_t depend) { UpdateBundleDataRef(Find(depend), addRef); });
}

void AssetBundleManager::UpdateBundleDataRef(AssetBundleData* data, bool addRef) {
    if (!data)
        return;
    if (addRef)
        data->AddRef();
    else
        data->Release();
}

// Erasing the records discards their counts, so record pointers obtained earlier from Find must
// not be used after this call.
void AssetBundleManager::ReloadAssetBundle() {
    UnloadUnloadingAssetBundle(true);
    ResourceMainfest::ReloadMainfest();
    LoadPreLoadBundle();
}

void AssetBundleManager::LoadPreLoadBundle() {
    for (const auto& state : ResourceMainfest::GetPreloadBundleList())
        LoadAssetBundleData(state.bundleId);
}

}  // namespace resources
