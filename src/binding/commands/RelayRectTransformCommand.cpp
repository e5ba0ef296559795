/*
 * Forwards a rectangle to a stored action, which may be empty depending on the constructor used.
 */
#include "binding/commands/RelayRectTransformCommand.h"

#include "binding/ArgumentNullError.h"

namespace binding {

// Leaves canExecuteAction_ empty, so CanExecute answers true even without an action.
RelayRectTransformCommand::RelayRectTransformCommand(ExecuteAction execute)
    : executeAction_(std::move(execute)) {}

RelayRectTransformCommand::RelayRectTransformCommand(ExecuteAction execute,
                                                     std::function<bool()> canExecute)
    : executeAction_(std::move(execute)), canExecuteAction_(std::move(canExecute)) {
    // Tests the member, since the parameter has been moved from.
    if (!executeAction_)
        throw ArgumentNullError("execute");
}

bool RelayRectTransformCommand::CanExecute() const {
    return !canExecuteAction_ || canExecuteAction_();
}

// The rectangle is passed on unchecked, null included.
void RelayRectTransformCommand::Execute(engine::RectTransform* rect) {
    if (executeAction_)
        executeAction_(rect);
}

}  // namespace binding
