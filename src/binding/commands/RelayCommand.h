#pragma once

#include <functional>

#include "binding/commands/ICommand.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// A command made of an action and an optional condition (none: always executable).
// Execute runs the action without asking CanExecute; callers ask first.
class RelayCommand : public core::PlainObject, public ICommand {
public:
    // A missing action throws ArgumentNullError "execute".
    explicit RelayCommand(std::function<void()> execute, std::function<bool()> canExecute = {});

    bool CanExecute() const override;
    void Execute() override;

private:
    std::function<void()> executeAction_;
    std::function<bool()> canExecuteAction_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::RelayCommand, "Vorrel.DataBinding.RelayCommand");
