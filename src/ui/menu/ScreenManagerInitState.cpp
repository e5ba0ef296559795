/*
 * Restores saved menu navigation once: the screen stack first, then the message box, then the
 * saved record is reset. A running tutorial or an empty state list ends it early and leaves the
 * record as it was.
 */
#include "ui/menu/ScreenManagerInitState.h"

#include <memory>

#include "ui/UiShellHooks.h"
#include "ui/menu/ScreenPanelsContainer.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/screen/ScreenManagerEx.h"

namespace ui {

void ScreenManagerInitState::Update() {
    if (isInit_)
        return;
    // Set before the early returns, so a skipped restore is not tried again on later frames.
    isInit_ = true;
    if (UiShellHooks::TutorialRunning())
        return;
    StateMemento* memento = UiShellHooks::SavedNavigation();
    if (!memento || memento->stateList.empty())
        return;
    if (ScreenManagerEx* screens = ScreenManagerEx::Instance())
        screens->SetStateStackMemento(*memento);
    if (!memento->messageBox.empty()) {
        if (MessageBoxManager* boxes = MessageBoxManager::Instance()) {
            // A fresh empty set clears the box's generic texts.
            auto args = std::make_shared<const MessageBoxArgs>();
            const std::string& box = memento->messageBox;
            // These two wait in the queue at priority 0 until the manager's Update opens them;
            // other boxes open at once.
            if (box == MainMenuStateName::LevelBeginMessagebox ||
                box == MainMenuStateName::GachaboxMessagebox)
                boxes->PendingOpen(box, args, 0);
            else
                boxes->Open(box, args);
        }
    }
    // Has to come last: box above is a reference into the record.
    memento->Reset();
}

}  // namespace ui
