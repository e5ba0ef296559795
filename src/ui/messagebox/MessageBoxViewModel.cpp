/*
 * Turns presses of Yes and No into results: each command runs its click method, which passes the
 * owner and the result to ClosingCallback. Only the Yes command has a condition.
 */
#include "ui/messagebox/MessageBoxViewModel.h"

#include "binding/commands/RelayCommand.h"

namespace ui {

MessageBoxViewModel::MessageBoxViewModel()
    : yesCommand_(std::make_shared<binding::RelayCommand>([this] { ClickYes(); },
                                                          [this] { return VerifyIsCanClick(); })),
      noCommand_(std::make_shared<binding::RelayCommand>([this] { ClickNo(); })) {}

void MessageBoxViewModel::ClickYes() {
    // A pulse for the widgets (a press animation).
    SetClickYesButton(ClickYesButton() + 1);
    // Back to 0, so the next press again changes the value from 0 to 1.
    SetClickYesButton(0);
    Report(MessageBoxResult::Yes);
}

void MessageBoxViewModel::ClickNo() {
    Report(MessageBoxResult::No);
}

void MessageBoxViewModel::Report(MessageBoxResult result) const {
    if (ClosingCallback.Alive())
        ClosingCallback(owner, result);
}

}  // namespace ui
