#include "app/ShellHooks.h"

#include "app/globals/GlobalManager.h"
#include "app/scene/SceneLoaderManager.h"
#include "match/TrainManager.h"
#include "platform/PlatformHooks.h"
#include "ui/UiShellHooks.h"

namespace app {

void InstallShellHooks() {
    match::TrainManager::SetSceneLoaderHook(
        [](const std::string& name) { SceneLoaderManager::LoadScene(name); });
    ui::UiShellHooks::SetSavedNavigationHook(
        [] { return &GlobalManager::Instance().StateMementtoSave; });
    platform::PlatformHooks::SetGlobalsHook([] { GlobalManager::Instance(); });
}

}  // namespace app
