#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldReader.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Builds the objects described by a scene or template file into a scene whose objects are
// not awake yet (a scene still loading, or the template scene). The file format:
//
//   scene file:    {"objects": [object, ...]}
//   template file: object
//   object:        {"name": "Ship", "tag": "Player", "layer": 0, "active": true,
//                   "transform": {"position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z]},
//                   "rectTransform": {"anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y],
//                                     "sizeDelta": [w,h], "anchoredPosition": [x,y]},
//                   "components": [{"type": "Mover", "enabled": true, "fields": {...}}],
//                   "children": [object, ...]}
//   or a copy of a template with a few values replaced:
//                  {"template": "Prefabs/ui/Button", "name": ..., "active": ..., "transform": ...}
//
// References to other objects of the same file are paths of names from one of its roots
// ("Canvas/Panel/Button"). On any error a SceneFormatError names the file and the path.
// The object at a path of names ("Root/Child/Grandchild") among the given roots, or nullptr.
GameObject* FindByPath(const std::vector<GameObject*>& roots, std::string_view path);

// Builds one object tree (a template) into the scene, references resolved; nullptr after
// logging the error, with whatever was built destroyed again.
GameObject* BuildObjectTree(const nlohmann::json& j, std::string file, Scene& scene);

class SceneBuilder {
public:
    SceneBuilder(std::string file, Scene& scene);

    GameObject& BuildObject(const nlohmann::json& j, Transform* parent);
    // Resolves the references between the built objects.
    void Finish();
    // Destroys what was built (after an error).
    void Discard();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    FieldReader& Reader() { return reader_; }

private:
    void ReadHeader(GameObject& go, const nlohmann::json& j);
    void ReadTransform(GameObject& go, const nlohmann::json& j);
    void ReadComponents(GameObject& go, const nlohmann::json& list);

    FieldReader reader_;
    Scene& scene_;
    std::vector<GameObject*> roots_;
    std::vector<Ref<GameObject>> built_;
};

}  // namespace engine
