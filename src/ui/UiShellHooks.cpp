/*
 * Keeps one process-wide set of callbacks through which the shell calls upward without knowing who
 * answers. The setters replace a callback; the functions that use one run it if it is set and
 * otherwise fall back to a fixed result.
 */
#include "ui/UiShellHooks.h"

#include <utility>

namespace ui {

namespace {

struct Hooks {
    std::function<void()> quitBox;
    std::function<bool()> tutorialRunning;
    std::function<StateMemento*()> savedNavigation;
};

Hooks& TheHooks() {
    // Built on first use, so a setter works even when called during another file's static
    // initialisation.
    static Hooks hooks;
    return hooks;
}

}  // namespace

void UiShellHooks::SetQuitBoxHook(std::function<void()> hook) {
    TheHooks().quitBox = std::move(hook);
}

void UiShellHooks::SetTutorialRunningHook(std::function<bool()> hook) {
    TheHooks().tutorialRunning = std::move(hook);
}

void UiShellHooks::SetSavedNavigationHook(std::function<StateMemento*()> hook) {
    TheHooks().savedNavigation = std::move(hook);
}

// Each call takes a copy, so a hook that reinstalls the hooks keeps running.
void UiShellHooks::ShowQuitBox() {
    if (const auto hook = TheHooks().quitBox)
        hook();
}

bool UiShellHooks::TutorialRunning() {
    const auto hook = TheHooks().tutorialRunning;
    return hook ? hook() : false;
}

StateMemento* UiShellHooks::SavedNavigation() {
    const auto hook = TheHooks().savedNavigation;
    return hook ? hook() : nullptr;
}

void UiShellHooks::ResetForTests() {
    // Assigning a fresh Hooks also resets any member added to the struct later.
    TheHooks() = Hooks{};
}

}  // namespace ui
