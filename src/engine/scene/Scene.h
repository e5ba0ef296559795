#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded scene: a name and the ordered list of its root objects. Scenes are owned by the
// scene manager; objects are owned by the engine and know their scene.
class Scene {
public:
    enum class Kind {
        Regular,
        KeptAcrossLoads,  // holds the objects that survive scene loads
        Templates,        // holds loaded templates and copies under construction; never active
    };

    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    Kind GetKind() const { return kind_; }
    bool IsLoaded() const { return loaded_; }
    int Handle() const { return handle_; }

    int RootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<Transform*>& Roots() const { return roots_; }

    // Objects of a scene can become active only once the scene is loaded and activated.
    bool AllowsActivation() const { return loaded_ && kind_ != Kind::Templates; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class ObjectStore;
    friend class GameObject;

    std::string name_;
    std::string path_;
    Kind kind_;
    bool loaded_ = true;
    int handle_ = 0;
    std::vector<Transform*> roots_;
};

}  // namespace engine
