// The screen manager's part of the back key: which panel reacts, and the screen step.
#include "core/Format.h"
#include "engine/system/Log.h"
#include "ui/backkey/MenuPanelItem.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/screen/ScreenManagerEx.h"

namespace ui {

namespace {

bool SupportsExit(const PanelItem* item) {
    return item && item->menuPanelItem && item->menuPanelItem->supportPhysicExit;
}

}  // namespace

bool ScreenManagerEx::CheckPanelSupportPhysicExit(const std::string& panelName) {
    engine::GameObject* panel = FindPanel(panelName);
    if (!panel) {
        engine::Log::Error("Invalid panel name " + panelName, this);
        return false;
    }
    return SupportsExit(FindItem(panel));
}

// Unlike CheckPanelSupportPhysicExit, this ignores `supportPhysicExit`: a panel with a menu item
// is told to exit either way, and true means that call was made.
bool ScreenManagerEx::TryDoPhysicExit(const std::string& panelName) {
    engine::GameObject* panel = FindPanel(panelName);
    if (!panel) {
        engine::Log::Error("Invalid panel name " + panelName, this);
        return false;
    }
    const PanelItem* item = FindItem(panel);
    if (!item || !item->menuPanelItem)
        return false;
    item->menuPanelItem->OnPhysicExit();
    return true;
}

bool ScreenManagerEx::PhysicExitCurrentMenu() {
    // With one state left there is nothing to go back to, so the key is reported as unhandled
    // before any panel is asked.
    if (stateStack_.Count() < 2)
        return false;
    const std::string top = stateStack_.Peek();
    const ScreenState* state = FindState(top);
    if (!state) {
        engine::Log::Warning(core::Format("Invalid state name {0}", top), this);
        return false;
    }
    // One of the top state's own panels has to support the exit; otherwise neither an open panel
    // nor the screen step reacts.
    const bool screenReacts = std::any_of(
        state->panels.begin(), state->panels.end(),
        [&](const auto& panel) { return panel && SupportsExit(FindItem(panel.Get())); });
    if (!screenReacts)
        return false;
    // The first supporting panel in the open list takes the key, whether or not the state lists
    // it. Returning right after the call means the handler may change the list without disturbing
    // this loop.
    for (PanelItem* item : openList_) {
        if (SupportsExit(item)) {
            item->menuPanelItem->OnPhysicExit();
            return true;
        }
    }
    // Reached when the state lists a supporting panel but no panel in the open list supports the
    // exit; the screen itself then steps back.
    PopState();
    return true;
}

bool ScreenManagerEx::OnExecutePhysicExit() {
    // Without a registry no box can be open.
    MessageBoxManager* boxes = MessageBoxManager::Instance();
    // Any result other than NoBoxOpen keeps the key from the menu below, so one press does not act
    // on both; false here means that no menu handled it.
    if (boxes && boxes->PhysicExitCurrentMessageBox() != MessageBoxManager::NoBoxOpen)
        return false;
    return PhysicExitCurrentMenu();
}

}  // namespace ui
