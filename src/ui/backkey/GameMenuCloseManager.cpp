/*
 * Routes a released Escape key: Update fetches both managers, then either asks for the quit box or
 * passes the key to the screen manager.
 */
#include "ui/backkey/GameMenuCloseManager.h"

#include "engine/input/Input.h"
#include "ui/UiShellHooks.h"
#include "ui/menu/ScreenPanelsContainer.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/screen/ScreenManagerEx.h"

namespace ui {

void GameMenuCloseManager::Awake() {
    screenManagerEx_ = ScreenManagerEx::Instance();
    boxManager_ = MessageBoxManager::Instance();
}

ScreenManagerEx* GameMenuCloseManager::Screens() {
    // The reference tests false once its object is gone, so the lookup is repeated only then or
    // when Awake found none.
    if (!screenManagerEx_)
        screenManagerEx_ = ScreenManagerEx::Instance();
    return screenManagerEx_.Get();
}

MessageBoxManager* GameMenuCloseManager::Boxes() {
    if (!boxManager_)
        boxManager_ = MessageBoxManager::Instance();
    return boxManager_.Get();
}

void GameMenuCloseManager::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::Escape))
        return;
    ScreenManagerEx* screens = Screens();
    // Without a screen manager the key does nothing, not even show the quit box.
    if (!screens)
        return;
    MessageBoxManager* boxes = Boxes();
    // A missing box manager counts as no box open.
    const bool noBox = !boxes || boxes->CurrentOpenMSG().empty();
    // With a box open, the main menu takes the ordinary path below.
    if (screens->GetPeekStateName() == ScreenPanelsContainer::MainMenu && noBox) {
        GameExit();
        return;
    }
    screens->OnExecutePhysicExit();
}

void GameMenuCloseManager::GameExit() {
    UiShellHooks::ShowQuitBox();
}

}  // namespace ui
