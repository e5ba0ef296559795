#pragma once

#include <functional>

#include "binding/commands/ICommand.h"
#include "binding/commands/IRectTransformCommand.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// A command whose action receives the pressed widget's rectangle. It is an ICommand too,
// whose argument-less Execute does nothing.
class RelayRectTransformCommand : public core::PlainObject,
                                  public IRectTransformCommand,
                                  public ICommand {
public:
    using ExecuteAction = std::function<void(engine::RectTransform*)>;

    // Kept as given (an empty action makes Execute do nothing).
    explicit RelayRectTransformCommand(ExecuteAction execute);
    // A missing action throws ArgumentNullError "execute".
    RelayRectTransformCommand(ExecuteAction execute, std::function<bool()> canExecute);

    bool CanExecute() const override;
    void Execute(engine::RectTransform* rect) override;
    void Execute() override {}

    // Hooks the class itself never calls.
    std::function<void()> markCommandHandle;
    std::function<void()> clickCommandHandle;
    std::function<void()> summitCommandHandle;

private:
    ExecuteAction executeAction_;
    std::function<bool()> canExecuteAction_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::RelayRectTransformCommand, "Vorrel.DataBinding.RelayRectTransformCommand");
