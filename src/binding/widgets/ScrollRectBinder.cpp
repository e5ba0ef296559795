/*
 * Binds a source path to the scroll view's normalizedPosition and writes back through the same
 * binding when the widget reports a change.
 */
#include "binding/widgets/ScrollRectBinder.h"

namespace binding {

void ScrollRectBinder::Start() {
    auto* widget = RequireComponent<engine::ScrollRect>("Require ScrollRect Component");
    if (!widget)
        return;
    binding_ = MakeBinding(path, widget, "normalizedPosition");
    AddBindingsToContext();
    Own(widget->onValueChanged.AddListener([this](const auto&) { WriteBack(binding_); }));
}

}  // namespace binding
