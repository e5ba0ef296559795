#pragma once

#include "core/reflection/Reflected.h"

namespace binding {

// An action a view model exposes as a bindable property; button binders ask CanExecute
// every frame and call Execute on a click.
class ICommand : public virtual core::Reflected {
public:
    virtual bool CanExecute() const = 0;
    virtual void Execute() = 0;
};

}  // namespace binding
