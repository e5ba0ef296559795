/*
 * Connects the UI shell to the engine's component registry and to the platform layer. One function
 * registers the component types under their names, the other gives the platform callbacks that
 * forward to the message-box and screen managers. The callbacks look their manager up when they
 * are called, not when they are installed, so hooks may be installed before the managers exist.
 */
#include "ui/UiShellComponents.h"

#include "engine/runtime/EngineSetup.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/PlatformHooks.h"
#include "ui/backkey/GameMenuCloseManager.h"
#include "ui/backkey/MenuPanelItem.h"
#include "ui/effects/UiEffectComponents.h"
#include "ui/fly/FlyComponents.h"
#include "ui/helpers/UiHelperComponents.h"
#include "ui/menu/ScreenManagerInitState.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/models/ModelComponents.h"
#include "ui/screen/ScreenManagerEx.h"
#include "ui/sorting/CanvasSortingGroup.h"
#include "ui/sorting/SortingGroupModifier.h"
#include "ui/toast/ToastController.h"
#include "ui/toast/ToastViewModel.h"

namespace ui {

void RegisterUiShellComponents() {
    // The initialiser of a function-local static runs on the first call only, so calling this
    // again registers nothing twice. If it throws, the static stays uninitialised and the next
    // call starts over.
    static const bool registered = [] {
        // The shell's templates are made of the engine's UI, animation and render types.
        engine::SetUpEngine();
        using engine::ComponentRegistry;
        // Scene files refer to components by these strings, so changing one breaks the files that
        // use it, even when the class keeps its name.
        ComponentRegistry::Register<ScreenManagerEx>("ScreenManagerEx")
            .Method("PushState", &ScreenManagerEx::PushState)
            .Method("PopState", &ScreenManagerEx::PopState)
            .Method("ChangeState", &ScreenManagerEx::ChangeState);
        ComponentRegistry::Register<CanvasSortingGroup>("CanvasSortingGroup");
        ComponentRegistry::Register<SortingGroupModifier>("SortingGroupModifier");
        ComponentRegistry::Register<MenuPanelItem>("MenuPanelItem");
        ComponentRegistry::Register<GameMenuCloseManager>("GameMenuCloseManager");
        ComponentRegistry::Register<MessageBoxManager>("MessageBoxManager");
        ComponentRegistry::Register<ToastController>("ToastController");
        ComponentRegistry::Register<ToastViewModel>("ToastViewModel");
        ComponentRegistry::Register<ScreenManagerInitState>("ScreenManagerInitState");
        RegisterUiEffectComponents();
        RegisterUiHelperComponents();
        RegisterModelComponents();
        RegisterFlyComponents();
        return true;
    }();
    (void)registered;
}

void InstallUiShellHooks() {
    // The first callback opens a box and the second closes one. Both have the same signature, so
    // swapping them would still compile.
    platform::PlatformHooks::SetMessageBoxHooks(
        [](const std::string& name) {
            if (MessageBoxManager* boxes = MessageBoxManager::Instance())
                boxes->Open(name);
        },
        [](const std::string& name) {
            if (MessageBoxManager* boxes = MessageBoxManager::Instance())
                boxes->Close(name, true);
        });
    // The audio manager's back command closes whatever box is current.
    platform::PlatformHooks::SetCloseCurrentMessageBoxHook([] {
        // Without a message-box manager the command is dropped.
        if (MessageBoxManager* boxes = MessageBoxManager::Instance())
            boxes->CloseCurrentMessagebox(true);
    });
    // Asked by the ad providers every frame while they wait: no manager is no panel, quietly.
    platform::PlatformHooks::SetPanelOpenedHook([](const std::string& name) {
        // The pointer is tested before the call, so a missing manager answers false.
        ScreenManagerEx* screens = ScreenManagerEx::Instance();
        return screens && screens->IsPanelOpened(name);
    });
}

}  // namespace ui
