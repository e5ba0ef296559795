/*
 * Maps each path hash to a pool and each spawned copy's instance id to its path hash, so that a
 * copy handed back finds its pool. Synchronous spawns build a missing pool at once; asynchronous
 * ones go through a request loader that Step drives, and their finished pools are added or merged
 * here. m_deSpawnCount is the total of idle copies over all pools, so code that parks, reuses,
 * drops or clears copies must adjust it too. A list of pools ordered by their last parking decides
 * which is emptied when that total passes the limit.
 */
#include "resources/ResourcePoolManager.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "resources/ResourceConfig.h"
#include "resources/ResourceDataManager.h"
#include "resources/ResourceUpdater.h"

namespace resources {

bool ResourcePoolManager::Init() {
    auto& scenes = engine::SceneManager::Get();
    engine::GameObject& inactive = engine::GameObject::Create(INACTIVE_POOL_NAME);
    inactive.SetActive(false);
    scenes.DontDestroyOnLoad(inactive);
    m_inactiveParent = engine::Ref<engine::GameObject>(inactive);
    engine::GameObject& invisible = engine::GameObject::Create(INVISIBLE_POOL_NAME);
    invisible.GetTransform().SetPosition(engine::Vector3(-6666, -88888, -6666));
    scenes.DontDestroyOnLoad(invisible);
    m_invisibleParent = engine::Ref<engine::GameObject>(invisible);
    m_loader =
        std::make_unique<RequestLoader<ResourceSpawnRequest, std::shared_ptr<ResourcePool>>>();
    ResourceUpdater::Instance();
    // Requests advance only through this step. UnInit has to pass the same object and method pair
    // to remove it.
    ResourceUpdater::RegisterUpdater({this, &ResourcePoolManager::Step});
    return ResourceSingleton::Init();
}

bool ResourcePoolManager::UnInit() {
    ResourceUpdater::UnRegisterUpdater({this, &ResourcePoolManager::Step});
    for (auto* holder : {m_inactiveParent.Get(), m_invisibleParent.Get()})
        if (holder)
            DestroyObject(*holder);
    m_inactiveParent.Reset();
    m_invisibleParent.Reset();
    // Comes last because it moves the instance out of the singleton, after which Instance() would
    // build a new manager.
    return ResourceSingleton::UnInit();
}

void ResourcePoolManager::Step() {
    if (m_loader)
        m_loader->Update();
}

engine::Transform* ResourcePoolManager::InactiveParent() const {
    engine::GameObject* holder = m_inactiveParent.Get();
    return holder ? &holder->GetTransform() : nullptr;
}

engine::Transform* ResourcePoolManager::InvisibleParent() const {
    engine::GameObject* holder = m_invisibleParent.Get();
    return holder ? &holder->GetTransform() : nullptr;
}

ResourcePool* ResourcePoolManager::Find(uint64_t pathHash) const {
    auto it = m_pathHash2Pool.find(pathHash);
    return it == m_pathHash2Pool.end() ? nullptr : it->second.get();
}

engine::GameObject* ResourcePoolManager::Spawn(uint64_t pathHash) {
    ResourcePool* pool = GetResourcePool(pathHash);
    if (!pool) {
        // The reference this load takes belongs to the new pool, which gives it back when it is
        // cleared with its asset.
        auto* templ = dynamic_cast<engine::GameObject*>(
            ResourceDataManager::Instance().Load(pathHash, engine::AssetKind::Template));
        if (!templ)
            return nullptr;
        AddResourcePool(std::make_shared<ResourcePool>(pathHash, templ));
        pool = GetResourcePool(pathHash);
    }
    // Idle copies destroyed meanwhile are never handed out.
    m_deSpawnCount -= pool->DropDestroyed();
    engine::GameObject* copy = nullptr;
    // True means an idle copy was reused, so the total falls by one; a fresh copy was never part
    // of it. The pool drops destroyed copies again inside Spawn, but they were already removed and
    // subtracted above.
    if (pool->Spawn(copy))
        --m_deSpawnCount;
    if (copy)
        TrackSpawned(*copy, pathHash);
    return copy;
}

void ResourcePoolManager::TrackSpawned(engine::GameObject& copy, uint64_t pathHash) {
    m_spawnID2PathHash[copy.InstanceId()] = pathHash;
    // A copy leaves its holder for the active scene's roots, where it stands.
    engine::Transform& t = copy.GetTransform();
    if (t.Parent())
        t.SetParent(nullptr, true);
    copy.MoveToScene(engine::SceneManager::Get().ActiveScene());
}

std::shared_ptr<ResourceSpawnHandle> ResourcePoolManager::SpawnAsync(uint64_t pathHash,
                                                                     LoadingPriority priority) {
    auto handle = std::make_shared<ResourceSpawnHandle>();
    // Spawns of one path that overlap share a single request, each with its own handle. The
    // priority of the first caller stands; later ones do not change it.
    auto request = m_loader->TryGetRequest(pathHash);
    if (!request) {
        request = std::make_shared<ResourceSpawnRequest>(pathHash, static_cast<int32_t>(priority));
        // Attached only when the request is made, so its pool is added once however many handles
        // wait on it.
        request->OnLoadDone.push_back([this](auto& done) { OnRequestDone(done); });
        m_loader->PushRequst(request);
    }
    request->AddSpawnHandle(handle);
    return handle;
}

void ResourcePoolManager::Despawn(engine::GameObject* gameObject, DespawnType despawnType) {
    if (!gameObject)
        return;
    auto tracked = m_spawnID2PathHash.find(gameObject->InstanceId());
    if (tracked != m_spawnID2PathHash.end()) {
        const uint64_t pathHash = tracked->second;
        // The entry goes before the copy is parked or destroyed; the next spawn that hands it out
        // records it again.
        m_spawnID2PathHash.erase(tracked);
        if (ResourcePool* pool = GetResourcePool(pathHash)) {
            // Makes room before this copy is parked, so it cannot be among the copies destroyed
            // here, even if its own pool is the one emptied.
            OnCacheFull();
            if (despawnType != DespawnType::Destroy) {
                engine::Transform* holder =
                    despawnType == DespawnType::Invisible ? InvisibleParent() : InactiveParent();
                gameObject->GetTransform().SetParent(holder, false);
            }
            if (pool->Despawn(gameObject, despawnType)) {
                // Only a parked copy adds to the total and makes its pool the most recent; a
                // destroyed one changes neither.
                ++m_deSpawnCount;
                AddCacheValue(pool);
            }
            return;
        }
    }
    // Reached by objects that were never tracked and by copies whose pool has since been removed.
    DestroyObject(*gameObject);
}

void ResourcePoolManager::UnloadUnusedPool() {
    m_clearList.clear();
    // Hashes are collected first because ClearResourcePool erases from this map, which would break
    // the loop over it.
    for (const auto& [hash, pool] : m_pathHash2Pool)
        if (!pool || pool->IsRefZero())
            m_clearList.push_back(hash);
    for (uint64_t hash : m_clearList)
        ClearResourcePool(hash);
    m_clearList.clear();
}

void ResourcePoolManager::ClearPool() {
    m_clearList.clear();
    for (const auto& [hash, pool] : m_pathHash2Pool)
        m_clearList.push_back(hash);
    for (uint64_t hash : m_clearList)
        ClearResourcePool(hash);
    m_clearList.clear();
}

void ResourcePoolManager::AddResourcePool(const std::shared_ptr<ResourcePool>& pool) {
    // A synchronous spawn may have built the pool while a request for the same path was running.
    // The idle copies are counted before Merge, which leaves the incoming pool empty: a total of 3
    // with 2 arriving becomes 5.
    if (ResourcePool* existing = GetResourcePool(pool->Id())) {
        m_deSpawnCount += pool->GetObjectCount();
        existing->Merge(*pool);
        return;
    }
    m_pathHash2Pool[pool->Id()] = pool;
}

void ResourcePoolManager::ClearResourcePool(uint64_t pathHash) {
    auto it = m_pathHash2Pool.find(pathHash);
    if (it == m_pathHash2Pool.end())
        return;
    // This copy of the pointer keeps the pool alive after the map entry is erased, since Clear
    // still has to run on it.
    std::shared_ptr<ResourcePool> pool = it->second;
    m_pathHash2Pool.erase(it);
    if (!pool)
        return;
    if (pool->GetObjectCount() > 0) {
        m_deSpawnCount -= pool->GetObjectCount();
        RemoveCacheValue(pathHash);
    }
    pool->Clear(true);
}

void ResourcePoolManager::OnRequestDone(RequestBase<std::shared_ptr<ResourcePool>>& requestBase) {
    auto* request = dynamic_cast<ResourceSpawnRequest*>(&requestBase);
    if (!request || !request->asset())
        return;
    AddResourcePool(request->asset());
    for (const auto& handle : request->spawnHandleList()) {
        // A handle without success has no copy to track.
        if (!handle->success)
            continue;
        if (m_spawnID2PathHash.count(handle->spawnID)) {
            if (engine::GameObject* copy = handle->TakeGameObject())
                DestroyObject(*copy);
            continue;
        }
        // From here on Despawn can lead this copy back to its pool, as TrackSpawned does for
        // synchronous spawns.
        m_spawnID2PathHash[handle->spawnID] = request->Id();
    }
}

void ResourcePoolManager::AddCacheValue(ResourcePool* pool) {
    // Removing the old entry first keeps each pool in the list once and moves it to the back.
    // After parking in A, B and A again the order is B, A, so B is emptied first. The stored
    // iterators stay valid because erasing from a std::list affects only the erased element.
    RemoveCacheValue(pool->Id());
    m_lruList.push_back(pool);
    m_cacheMap[pool->Id()] = std::prev(m_lruList.end());
}

void ResourcePoolManager::RemoveCacheValue(uint64_t pathHash) {
    auto it = m_cacheMap.find(pathHash);
    if (it == m_cacheMap.end())
        return;
    m_lruList.erase(it->second);
    m_cacheMap.erase(it);
}

ResourcePool* ResourcePoolManager::GetCacheFirst() const {
    return m_lruList.empty() ? nullptr : m_lruList.front();
}

void ResourcePoolManager::OnCacheFull() {
    // The limit itself is still allowed, and the check runs before parking, so the total can reach
    // one above it before the next despawn empties a pool.
    if (m_deSpawnCount <= ResourceConfig::MAX_POOL_COUNT)
        return;
    ResourcePool* first = GetCacheFirst();
    if (!first)
        return;
    // Subtracted before Clear, which leaves the pool with nothing to count. The pool and its
    // template stay, since copies may still be out and later spawns can use it. One call empties
    // at most one pool.
    m_deSpawnCount -= first->GetObjectCount();
    first->Clear(false);
    RemoveCacheValue(first->Id());
}

}  // namespace resources
