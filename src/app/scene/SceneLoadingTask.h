#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "app/startup/ITask.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/runtime/AsyncOperation.h"

namespace app {

// The last start-up worker: loads the menu scene (sceneName), replacing the start scene.
// An asynchronous variant (StartAsyncTask) loads it in the background and activates it once
// it is nearly ready; the start-up uses the synchronous one.
class SceneLoadingTask : public engine::Component, public ITask {
public:
    bool enableDebug = false;
    std::string sceneName;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &SceneLoadingTask::enableDebug),
                               engine::Field("sceneName", &SceneLoadingTask::sceneName));
    }

    // 1 once done; while a background load runs, its progress + 0.1 (within 0..1); else 0.
    float Progress() const override;
    bool IsDone() const override { return done_; }
    void StartTask() override;

    // The background variant: starts the load with activation held back.
    void StartAsyncTask();
    // Lets the background load activate its scene, when one runs.
    void ActiveTheSceneLoadedJustNow();

    void Update() override;

private:
    std::shared_ptr<engine::AsyncOperation> async_;
    bool done_ = false;
};

}  // namespace app
