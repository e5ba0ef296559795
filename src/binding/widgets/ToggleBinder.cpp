/*
 * Binds a source flag to the toggle's isOn and writes it back when the toggle reports a change.
 */
#include "binding/widgets/ToggleBinder.h"

namespace binding {

void ToggleBinder::Start() {
    auto* widget = RequireComponent<engine::Toggle>("Require Toggle Component");
    if (!widget)
        return;
    binding_ = MakeBinding(path, widget, "isOn");
    AddBindingsToContext();
    Own(widget->onValueChanged.AddListener([this](const auto&) { WriteBack(binding_); }));
}

}  // namespace binding
