#pragma once

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace resources {

// What a caller of an asynchronous load or spawn holds (as a shared_ptr; requests hold it
// weakly, so a handle its caller dropped counts as given up).
class ResourceHandleBase {
public:
    virtual ~ResourceHandleBase() = default;
    bool isDone = false;
    float progress = 0;
    bool isInterrupt = false;  // the caller gave up: the request skips the handle
};

// An asynchronous load: the asset, handed over once. Each asset delivered holds one
// reference of the asset cache until it is given back (ResourceManager::Unload); a handle
// cleared or destroyed while it still holds the asset gives the reference back itself.
class ResourceLoadHandle : public ResourceHandleBase {
public:
    ~ResourceLoadHandle() override;
    // The asset, once: a second read gives nullptr.
    engine::Object* TakeAsset();
    void SetAsset(engine::Object* asset);
    bool HoldsAsset() const { return static_cast<bool>(m_asset); }
    void Clear();

private:
    void GiveBack();
    engine::Ref<engine::Object> m_asset;
};

// An asynchronous spawn: the copy, handed over once.
class ResourceSpawnHandle : public ResourceHandleBase {
public:
    // The copy, once: a second read gives nullptr.
    engine::GameObject* TakeGameObject();
    // Despawns (destroys) the copy held before, then holds the new one.
    void SetGameObject(engine::GameObject* gameObject);
    void Clear();

    bool success = false;
    int32_t spawnID = 0;

private:
    engine::Ref<engine::GameObject> m_gameObject;
};

}  // namespace resources
