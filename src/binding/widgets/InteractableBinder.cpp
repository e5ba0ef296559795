/*
 * Binds a source flag to the Interactable property, whose setter passes it to each target,
 * skipping empty references.
 */
#include "binding/widgets/InteractableBinder.h"

namespace binding {

void InteractableBinder::Start() {
    MakeBinding(path, this, "Interactable");
    AddBindingsToContext();
}

void InteractableBinder::SetInteractable(bool value) {
    interactable_ = value;
    for (const auto& target : targets)
        if (target)
            target->SetInteractable(value);
}

}  // namespace binding
