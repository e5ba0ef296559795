/*
 * Stores an action and a condition and forwards to them; construction rejects an empty action, so
 * Execute needs no test.
 */
#include "binding/commands/RelayCommand.h"

#include "binding/ArgumentNullError.h"

namespace binding {

RelayCommand::RelayCommand(std::function<void()> execute, std::function<bool()> canExecute)
    : executeAction_(std::move(execute)), canExecuteAction_(std::move(canExecute)) {
    if (!executeAction_)
        throw ArgumentNullError("execute");
}

bool RelayCommand::CanExecute() const {
    // The emptiness test comes first because calling an empty std::function throws.
    return !canExecuteAction_ || canExecuteAction_();
}

void RelayCommand::Execute() {
    executeAction_();
}

}  // namespace binding
