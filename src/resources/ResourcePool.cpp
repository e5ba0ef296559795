/*
 * Keeps the idle copies of one template in a queue and counts the copies that are out. Spawning
 * takes a reference and despawning releases one, whether the copy is then parked or destroyed. The
 * pool does not move or hide objects; its owner does that before parking them.
 */
#include "resources/ResourcePool.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "resources/ResourceDataManager.h"

namespace resources {

void DestroyObject(engine::GameObject& object) {
    if (engine::Application::IsPlaying())
        engine::Lifecycle::Destroy(object);
    else
        engine::Lifecycle::DestroyImmediate(object);
}

ResourcePool::ResourcePool(uint64_t pathHash, engine::GameObject* asset)
    : RefCountData(pathHash), m_asset(asset) {}

bool ResourcePool::Spawn(engine::GameObject*& ret) {
    AddRef();
    // Must run before the front is taken, so that the copy handed out still exists and is not
    // about to be destroyed.
    DropDestroyed();
    if (!m_objectList.empty()) {
        ret = m_objectList.front().Get();
        m_objectList.pop_front();
        return true;
    }
    engine::GameObject* templ = m_asset.Get();
    ret = templ ? &engine::Instantiate(*templ) : nullptr;
    return false;
}

engine::GameObject* ResourcePool::SpawnNew() {
    AddRef();
    engine::GameObject* templ = m_asset.Get();
    return templ ? &engine::Instantiate(*templ) : nullptr;
}

bool ResourcePool::Despawn(engine::GameObject* gameObject, DespawnType despawnType) {
    if (!gameObject)
        return false;
    Release();
    // Inactive and Invisible are treated alike here; they differ only in the holder the manager
    // picks.
    if (despawnType != DespawnType::Destroy) {
        m_objectList.emplace_back(gameObject);
        return true;
    }
    DestroyObject(*gameObject);
    return false;
}

void ResourcePool::Clear(bool unloadAsset) {
    for (auto& idle : m_objectList)
        if (engine::GameObject* object = idle.Get())
            DestroyObject(*object);
    m_objectList.clear();
    if (unloadAsset) {
        if (engine::GameObject* templ = m_asset.Get(); templ && ResourceDataManager::HasInstance())
            ResourceDataManager::Instance().Unload(templ);
        // Forgetting the template keeps a second Clear from giving the same reference back twice.
        m_asset.Reset();
    }
}

void ResourcePool::Merge(ResourcePool& data) {
    MergeRefCount(data);
    // The idle copies move over before Clear, which would otherwise destroy them. With 2 here and
    // 3 there, this pool ends with 5, its own first.
    m_objectList.splice(m_objectList.end(), data.m_objectList);
    data.Clear(true);
}

int32_t ResourcePool::DropDestroyed() {
    const size_t before = m_objectList.size();
    m_objectList.remove_if([](const engine::Ref<engine::GameObject>& idle) {
        engine::GameObject* object = idle.Get();
        // In play mode a destroyed object lasts until the end of the frame, so a reference that
        // still resolves is not enough.
        return !object || engine::Lifecycle::IsDestroyPending(*object);
    });
    return static_cast<int32_t>(before - m_objectList.size());
}

}  // namespace resources
