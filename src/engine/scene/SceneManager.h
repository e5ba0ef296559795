#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/object/Signal.h"
#include "engine/runtime/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Loaded scenes and scene loading by name. Scene files are "Scenes/<name>.json" in the assets
// folder. A load asked for during a frame takes effect at the end of that frame; asked for
// between frames, at once; asked for while a scene is being activated or unloaded (from
// Awake, OnEnable or OnDestroy), right after that, in the order asked.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    static SceneManager& Get();

    Scene& ActiveScene() const { return *active_; }
    bool SetActiveScene(Scene& scene);
    // Loaded regular scenes, in load order.
    int SceneCount() const;
    Scene& GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;

    // Every scene whose objects take part in frames, in update order: the kept-across-loads
    // scene first, then the regular scenes in load order.
    std::vector<Scene*> UpdateOrder() const;
    Scene& KeptScene() { return *kept_; }
    Scene& TemplateScene() { return *templates_; }

    // Synchronous load. Returns false (and logs) when the scene file is missing or malformed.
    // An asynchronous load waiting at 0.9 for activation is dropped, with a warning, when
    // this load is applied (its operation ends with an error).
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads and builds over the next frames; with activation held the operation stops at 0.9.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(Scene& scene);

    // Moves the object (its root, when it is not one) into the scene kept across loads.
    void DontDestroyOnLoad(GameObject& object);

    Signal<Scene&, LoadSceneMode>& SceneLoaded() { return sceneLoaded_; }
    Signal<Scene&>& SceneUnloaded() { return sceneUnloaded_; }
    Signal<Scene&, Scene&>& ActiveSceneChanged() { return activeSceneChanged_; }

    // Called by the engine at the end of every frame: applies requested loads and advances
    // asynchronous ones.
    void EndOfFrame();
    // Destroys every scene and object (engine reset and shutdown).
    void DestroyAll();

private:
    struct PendingLoad;
    std::unique_ptr<Scene> Build(const std::string& name, const nlohmann::json& data);
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    void EnsureActiveScene();
    // Scene changes that run callbacks (activation, unloading) count themselves busy; loads
    // asked for meanwhile wait in deferred_ and run once the outermost change is over.
    template <class F>
    void AsChange(F&& change);
    void RunDeferredLoads();
    void DropHeldLoads(std::string_view replacedBy);
    static void DiscardBuilt(PendingLoad& load);

    std::vector<std::unique_ptr<Scene>> scenes_;  // regular scenes in load order
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> templates_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    std::vector<std::unique_ptr<PendingLoad>> pending_;
    std::vector<std::unique_ptr<PendingLoad>> deferred_;
    int changing_ = 0;
    Signal<Scene&, LoadSceneMode> sceneLoaded_;
    Signal<Scene&> sceneUnloaded_;
    Signal<Scene&, Scene&> activeSceneChanged_;
};

}  // namespace engine
