#include "app/AppComponents.h"

#include "app/globals/GlobalManager.h"
#include "app/login/StartLogin.h"
#include "app/scene/ChangeMenuTask.h"
#include "app/scene/ReloadSceneOnKeyDown.h"
#include "app/scene/SceneLoader.h"
#include "app/scene/SceneLoadingTask.h"
#include "app/startup/DummyTask.h"
#include "app/startup/StartupController.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/UiShellComponents.h"

namespace app {

void RegisterAppComponents() {
    static const bool registered = [] {
        // The start scene shows its boxes through the UI shell.
        ui::RegisterUiShellComponents();
        engine::ComponentRegistry::Register<StartupController>("StartupController")
            .Method("StartNextTask", &StartupController::StartNextTask);
        engine::ComponentRegistry::Register<DummyTask>("DummyTask");
        engine::ComponentRegistry::Register<StartLogin>("StartLogin");
        engine::ComponentRegistry::Register<GlobalManager>("GlobalManager");
        engine::ComponentRegistry::Register<SceneLoader>("SceneLoader")
            .Method("ActivateScene", &SceneLoader::ActivateScene);
        engine::ComponentRegistry::Register<SceneLoadingTask>("SceneLoadingTask")
            .Method("ActiveTheSceneLoadedJustNow", &SceneLoadingTask::ActiveTheSceneLoadedJustNow);
        engine::ComponentRegistry::Register<ChangeMenuTaskController>("ChangeMenuTaskController");
        engine::ComponentRegistry::Register<ChangeMenuTask>("ChangeMenuTask");
        engine::ComponentRegistry::Register<ReloadSceneOnKeyDown>("ReloadSceneOnKeyDown");
        return true;
    }();
    (void)registered;
}

}  // namespace app
