#pragma once

#include <functional>

namespace ui {

struct StateMemento;

// What the UI shell asks of the layers above it. Each hook has the default written next to
// it until the game installs it at start-up; installing an empty function puts the default
// back. Main thread only.
class UiShellHooks {
public:
    UiShellHooks() = delete;

    // Shows the quit-confirmation box (the menus' ExitGameMesaageBox). Default: nothing.
    static void SetQuitBoxHook(std::function<void()> hook);
    // Whether the forced tutorial is running. Default: false.
    static void SetTutorialRunningHook(std::function<bool()> hook);
    // The saved screen navigation the menu scene restores (the cross-scene globals'
    // StateMementtoSave), or nullptr. Default: nullptr.
    static void SetSavedNavigationHook(std::function<StateMemento*()> hook);

    static void ShowQuitBox();
    static bool TutorialRunning();
    static StateMemento* SavedNavigation();

    // Every hook back to its default (tests).
    static void ResetForTests();
};

}  // namespace ui
