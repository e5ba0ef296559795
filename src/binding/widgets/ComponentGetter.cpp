/*
 * Sends target to the source property at path through a one-way binding, after logging and
 * stopping if target is unset.
 */
#include "binding/widgets/ComponentGetter.h"

namespace binding {

void ComponentGetter::Start() {
    if (!target) {
        engine::Log::Error("target is null", this);
        return;
    }
    auto binding =
        std::make_shared<Binding>(path, this, "Target", Binding::BindingMode::OneWayToSource);
    // The flag is set before AddBindingsToContext takes over the binding.
    binding->SetFlags(Binding::ControlFlags::ResetSourceValue);
    bindings_.push_back(binding);
    AddBindingsToContext();
}

}  // namespace binding
