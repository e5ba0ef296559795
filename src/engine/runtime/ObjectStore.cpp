#include "engine/runtime/ObjectStore.h"

#include "engine/object/GameObject.h"

namespace engine {

ObjectStore::ObjectStore() = default;
ObjectStore::~ObjectStore() = default;

GameObject& ObjectStore::Create(std::string name, bool rect, Scene& scene) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), rect, scene));
    GameObject& ref = *object;
    objects_.emplace(&ref, std::move(object));
    return ref;
}

void ObjectStore::Erase(GameObject& object) {
    // Children first, so that no object outlives the parent it points to.
    auto children = object.GetTransform().Children();
    for (Transform* child : children)
        Erase(child->GetGameObject());
    object.GetTransform().Detach();
    objects_.erase(&object);
}

void ObjectStore::Clear() {
    objects_.clear();
}

}  // namespace engine
