#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Owns every game object. The hierarchy itself (parents, children, scene roots) is kept
// by the transforms and scenes; the store only decides lifetime.
class ObjectStore {
public:
    ObjectStore();
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    GameObject& Create(std::string name, bool rect, Scene& scene);
    // Deletes the object and its descendants; the caller has run their callbacks.
    void Erase(GameObject& object);
    size_t Count() const { return objects_.size(); }
    void Clear();

private:
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
