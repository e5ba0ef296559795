/*
 * Passes finished assets and copies to the callers of asynchronous work and cleans up what they
 * never took. Taking empties the handle, so the duty to unload or despawn moves to the caller;
 * whatever is still held goes back through ResourceManager.
 */
#include "resources/ResourceHandle.h"

#include "resources/ResourceManager.h"

namespace resources {

ResourceLoadHandle::~ResourceLoadHandle() {
    GiveBack();
}

engine::Object* ResourceLoadHandle::TakeAsset() {
    engine::Object* asset = m_asset.Get();
    m_asset.Reset();
    return asset;
}

void ResourceLoadHandle::SetAsset(engine::Object* asset) {
    m_asset = engine::Ref<engine::Object>(asset);
}

// After TakeAsset there is nothing held, so the reference is not given back twice.
void ResourceLoadHandle::GiveBack() {
    if (engine::Object* asset = m_asset.Get())
        ResourceManager::Unload(asset);
    m_asset.Reset();
}

void ResourceLoadHandle::Clear() {
    GiveBack();
    isInterrupt = true;
    isDone = false;
}

engine::GameObject* ResourceSpawnHandle::TakeGameObject() {
    engine::GameObject* object = m_gameObject.Get();
    m_gameObject.Reset();
    return object;
}

void ResourceSpawnHandle::SetGameObject(engine::GameObject* gameObject) {
    if (engine::GameObject* held = m_gameObject.Get())
        ResourceManager::Despawn(held, DespawnType::Destroy);
    m_gameObject = engine::Ref<engine::GameObject>(gameObject);
}

// Setting isInterrupt tells a running request to pass this handle by.
void ResourceSpawnHandle::Clear() {
    isInterrupt = true;
    isDone = false;
    if (engine::GameObject* held = m_gameObject.Get())
        ResourceManager::Despawn(held, DespawnType::Destroy);
    m_gameObject.Reset();
}

}  // namespace resources
