#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "binding/BindableVantik.h"
#include "core/reflection/Reflection.h"
#include "engine/fields/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/AsyncOperation.h"

namespace app {

// The loading screen of the scene "SceneLoader": loads the globals' nextSceneName in the
// background, publishes the progress as the binding source "SceneLoader" and activates the
// new scene once it is ready. The bar never moves backwards.
class SceneLoader : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(SceneLoader, binding::BindableVantik) {
        CORE_PROPERTY(Progress);
        CORE_PROPERTY(ProgressPercent);
        CORE_PROPERTY(TipsText);
        CORE_PROPERTY(TipsPictureIndex);
        CORE_READONLY_PROPERTY(AlmostDone);
    }
    BINDABLE_PROPERTY(float, Progress);
    BINDABLE_PROPERTY(int32_t, ProgressPercent);
    BINDABLE_PROPERTY(std::string, TipsText);
    BINDABLE_PROPERTY(int32_t, TipsPictureIndex);

public:
    static constexpr std::string_view SourceName = "SceneLoader";

    int tipsPictureCount = 4;
    float offset = 0.1f;          // added to the load's progress for display
    bool sceneActivation = true;  // activate the new scene once it is ready

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("tipsPictureCount", &SceneLoader::tipsPictureCount),
                               engine::Field("offset", &SceneLoader::offset),
                               engine::Field("sceneActivation", &SceneLoader::sceneActivation));
    }

    bool AlmostDone() const { return almostDone_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts the background load of another scene, activation held back.
    void LoadScene(const std::string& sceneName);
    // Lets the held load activate its scene; "Null async object" when none runs.
    void ActivateScene();

    // The load being followed (none once it completed).
    const std::shared_ptr<engine::AsyncOperation>& Load() const { return async_; }
    // Follows `load` as if it had started it (tests drive the load's progress).
    void FollowLoad(std::shared_ptr<engine::AsyncOperation> load) { async_ = std::move(load); }

private:
    engine::Routine LoadRoutine(std::string sceneName);

    std::shared_ptr<engine::AsyncOperation> async_;
    bool almostDone_ = false;
    bool published_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::SceneLoader, "SceneLoader");
