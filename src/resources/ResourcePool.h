#pragma once

#include <list>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "resources/RefCountData.h"

namespace resources {

// How a spawned copy is given back.
enum class DespawnType { Destroy = 0, Inactive = 1, Invisible = 2 };

// The copies of one template: the count is the copies out; idle copies wait in the order they
// were given back. The template holds one reference of the asset cache.
class ResourcePool : public RefCountData {
public:
    ResourcePool(uint64_t pathHash, engine::GameObject* asset);

    // Takes one reference; the first idle copy (true), else a new copy named as the template
    // (false); `ret` is nullptr when there is neither.
    bool Spawn(engine::GameObject*& ret);
    // Always a new copy of the template (or nullptr without one); one reference taken.
    engine::GameObject* SpawnNew();
    int32_t GetObjectCount() const { return static_cast<int32_t>(m_objectList.size()); }
    // False for none; else one reference released and the object parked (true) or destroyed.
    bool Despawn(engine::GameObject* gameObject, DespawnType despawnType);
    // Destroys the idle copies; with `unloadAsset` the template's reference goes back too.
    void Clear(bool unloadAsset);
    // Takes the other pool's count and idle copies; its template reference goes back.
    void Merge(ResourcePool& data);
    // Drops idle copies destroyed meanwhile (never handed out); returns how many went.
    int32_t DropDestroyed();

    engine::GameObject* asset() const { return m_asset.Get(); }

private:
    engine::Ref<engine::GameObject> m_asset;
    std::list<engine::Ref<engine::GameObject>> m_objectList;
};

// Destroys an object: at the end of the frame in play mode, at once outside it.
void DestroyObject(engine::GameObject& object);

}  // namespace resources
