#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"
#include "resources/RequestLoader.h"
#include "resources/ResourceEnums.h"
#include "resources/ResourceHandle.h"
#include "resources/ResourcePool.h"
#include "resources/ResourceSingleton.h"
#include "resources/ResourceSpawnRequest.h"

namespace resources {

// Spawns copies of templates by path hash and takes them back: a copy given back is destroyed
// or parked, idle, under a hidden holder, and the next spawn of its path takes it again. When
// the idle copies of all pools pass the limit, the pool least recently given a copy back is
// emptied.
class ResourcePoolManager : public ResourceSingleton<ResourcePoolManager> {
public:
    static constexpr const char* INACTIVE_POOL_NAME = "TarnelComponent-InactivePool";
    static constexpr const char* INVISIBLE_POOL_NAME = "TarnelComponent-InvisiblePool";

    engine::GameObject* Spawn(uint64_t pathHash);
    std::shared_ptr<ResourceSpawnHandle> SpawnAsync(uint64_t pathHash, LoadingPriority priority);
    void Despawn(engine::GameObject* gameObject, DespawnType despawnType);
    // Clears and removes every pool with no copy out.
    void UnloadUnusedPool();
    // Clears and removes every pool.
    void ClearPool();

    bool Init() override;
    bool UnInit() override;

    ResourcePool* Find(uint64_t pathHash) const;
    int32_t DespawnCount() const { return m_deSpawnCount; }
    engine::Transform* InactiveParent() const;
    engine::Transform* InvisibleParent() const;

private:
    ResourcePool* GetResourcePool(uint64_t pathHash) const { return Find(pathHash); }
    void AddResourcePool(const std::shared_ptr<ResourcePool>& pool);
    void ClearResourcePool(uint64_t pathHash);
    void TrackSpawned(engine::GameObject& copy, uint64_t pathHash);
    void OnRequestDone(RequestBase<std::shared_ptr<ResourcePool>>& requestBase);
    void AddCacheValue(ResourcePool* pool);
    void RemoveCacheValue(uint64_t pathHash);
    ResourcePool* GetCacheFirst() const;
    void OnCacheFull();
    void Step();

    engine::Ref<engine::GameObject> m_inactiveParent;
    engine::Ref<engine::GameObject> m_invisibleParent;
    std::unordered_map<uint64_t, std::shared_ptr<ResourcePool>> m_pathHash2Pool;
    std::unordered_map<int32_t, uint64_t> m_spawnID2PathHash;
    std::list<ResourcePool*> m_lruList;
    std::unordered_map<uint64_t, std::list<ResourcePool*>::iterator> m_cacheMap;
    int32_t m_deSpawnCount = 0;
    std::vector<uint64_t> m_clearList;
    std::unique_ptr<RequestLoader<ResourceSpawnRequest, std::shared_ptr<ResourcePool>>> m_loader;
};

}  // namespace resources
