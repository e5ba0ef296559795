#include "app/AppComponents.h"

#include "app/login/StartLogin.h"
#include "app/startup/DummyTask.h"
#include "app/startup/StartupController.h"
#include "engine/scene/ComponentRegistry.h"
#include "menus/MenuComponents.h"
#include "ui/UiShellComponents.h"

namespace app {

void RegisterAppComponents() {
    static const bool registered = [] {
        // The start scene shows its boxes through the UI shell.
        ui::RegisterUiShellComponents();
        // The menu scene places the menus' view models.
        menus::RegisterMenuComponents();
        engine::ComponentRegistry::Register<StartupController>("StartupController")
            .Method("StartNextTask", &StartupController::StartNextTask);
        engine::ComponentRegistry::Register<DummyTask>("DummyTask");
        engine::ComponentRegistry::Register<StartLogin>("StartLogin");
        return true;
    }();
    (void)registered;
}

}  // namespace app
