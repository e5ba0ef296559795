/*
 * Serves assets from a map of counted records keyed by path hash, and fills that map from bundles
 * or built-in resources. A synchronous load builds its record on the spot, while an asynchronous
 * one goes through m_loader, which Step drives and whose finished requests come back through
 * OnRequestDone. Both ways end in AddResourceData, which also notes the asset's instance id so
 * that Unload can find the record from the bare asset pointer.
 */
#include "resources/ResourceDataManager.h"

#include "engine/assets/Assets.h"
#include "resources/AssetBundleManager.h"
#include "resources/ResourceMainfest.h"
#include "resources/ResourceUpdater.h"

namespace resources {

namespace {

// A kind outside the four enumerators falls out of the switch and gives nullptr, which Load treats
// as a failed load.
engine::Object* LoadBuiltIn(const std::string& path, engine::AssetKind kind) {
    switch (kind) {
        case engine::AssetKind::Text:
            return engine::Assets::LoadText(path);
        case engine::AssetKind::Sprite:
            return engine::Assets::LoadSprite(path);
        case engine::AssetKind::Data:
            return engine::Assets::LoadData(path);
        case engine::AssetKind::Template:
            return engine::Assets::LoadTemplate(path);
    }
    return nullptr;
}

}  // namespace

bool ResourceDataManager::Init() {
    ResourceUpdater::Instance();
    ResourceUpdater::RegisterUpdater({this, &ResourceDataManager::Step});
    return ResourceSingleton::Init();
}

// Step is unregistered before the loader goes. The loader is made together with the object and not
// by Init, so LoadAsync and Loader, which dereference it, must not be called after this.
bool ResourceDataManager::UnInit() {
    ResourceUpdater::UnRegisterUpdater({this, &ResourceDataManager::Step});
    m_loader.reset();
    return ResourceSingleton::UnInit();
}

void ResourceDataManager::Step() {
    if (m_loader)
        m_loader->Update();
}

ResourceData* ResourceDataManager::GetResourceData(uint64_t pathHash) const {
    auto it = m_pathHash2Data.find(pathHash);
    return it == m_pathHash2Data.end() ? nullptr : it->second.get();
}

// On a hit only the count changes, and the type asked for plays no part. On a miss the bundle is
// tried first, then the remembered path, and a new record starts with the caller's reference. A
// failed load leaves nothing in the cache.
engine::Object* ResourceDataManager::Load(uint64_t pathHash, engine::AssetKind type) {
    if (ResourceData* cached = GetResourceData(pathHash)) {
        cached->AddRef();
        return cached->asset();
    }
    engine::Object* asset = nullptr;
    if (ResourceMainfest::IsAssetBundleResource(pathHash)) {
        AssetBundleManager& bundles = AssetBundleManager::Instance();
        engine::AssetBundle* bundle = bundles.Load(pathHash);
        const auto name = ResourceMainfest::GetPathName(pathHash);
        if (bundle && name && !name->empty())
            asset = bundle->LoadObject(*name, type);
        // Pairs with the bundles.Load above and runs even when that gave no bundle or no asset.
        bundles.Unload(pathHash);  // the bundle may now wait for its delayed unload
    }
    if (!asset)
        if (const auto path = ResourceMainfest::GetHashPath(pathHash))
            asset = LoadBuiltIn(*path, type);
    if (!asset)
        return nullptr;
    auto data = std::make_shared<ResourceData>(pathHash, type, asset);
    data->AddRef();
    AddResourceData(data);
    return asset;
}

void ResourceDataManager::AddResourceData(const std::shared_ptr<ResourceData>& resourceData) {
    // The hash can already be cached here, for example when Load ran while an asynchronous request
    // for the same hash was under way. The first record and its asset stay, and the newcomer's
    // references are merged into it so that each holder can still give one back.
    if (ResourceData* cached = GetResourceData(resourceData->Id())) {
        cached->MergeRefCount(*resourceData);
        return;
    }
    m_pathHash2Data[resourceData->Id()] = resourceData;
    if (engine::Object* asset = resourceData->asset())
        m_assetID2PathHash[asset->InstanceId()] = resourceData->Id();
}

std::shared_ptr<ResourceLoadHandle> ResourceDataManager::LoadAsync(uint64_t pathHash,
                                                                   engine::AssetKind type,
                                                                   LoadingPriority priority) {
    auto handle = std::make_shared<ResourceLoadHandle>();
    // A cached asset gives a handle that is already done, holding one reference, and no request is
    // made.
    if (ResourceData* cached = GetResourceData(pathHash)) {
        cached->AddRef();
        handle->isDone = true;
        handle->progress = 1;
        handle->SetAsset(cached->asset());
        return handle;
    }
    auto request = m_loader->TryGetRequest(pathHash);
    if (!request) {
        request =
            std::make_shared<ResourceLoadRequest>(pathHash, type, static_cast<int32_t>(priority));
        // Hooked up only when the request is created. Callers who join it later add just a handle,
        // so the result is cached once per request.
        request->OnLoadDone.push_back([this](auto& done) { OnRequestDone(done); });
        m_loader->PushRequst(request);
    }
    request->AddLoadHandle(handle);
    return handle;
}

// A request that ended without a record, because its load failed, caches nothing.
void ResourceDataManager::OnRequestDone(RequestBase<std::shared_ptr<ResourceData>>& requestBase) {
    if (dynamic_cast<ResourceLoadRequest*>(&requestBase) && requestBase.asset())
        AddResourceData(requestBase.asset());
}

// Null and assets this cache never recorded are ignored. The record is not erased here even when
// its last reference goes; UnloadUnusedAssets does that, so a later Load can still hit it.
void ResourceDataManager::Unload(engine::Object* asset) {
    if (!asset)
        return;
    auto it = m_assetID2PathHash.find(asset->InstanceId());
    if (it == m_assetID2PathHash.end())
        return;
    if (ResourceData* data = GetResourceData(it->second))
        data->Release();
}

const std::vector<uint64_t>& ResourceDataManager::GetResourcePathList() {
    m_tempPathList.clear();
    for (const auto& [hash, data] : m_pathHash2Data)
        m_tempPathList.push_back(hash);
    return m_tempPathList;
}

void ResourceDataManager::UnloadUnusedAssets() {
    // Hashes are gathered first because erasing inside the range loop would invalidate its
    // iterator.
    std::vector<uint64_t> unused;
    for (const auto& [hash, data] : m_pathHash2Data)
        if (!data || data->IsRefZero())
            unused.push_back(hash);
    for (uint64_t hash : unused)
        m_pathHash2Data.erase(hash);
}

}  // namespace resources
