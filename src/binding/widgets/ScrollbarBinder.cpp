/*
 * Binds a source path to the scrollbar's value and, through an owned listener, writes changes back
 * along that binding.
 */
#include "binding/widgets/ScrollbarBinder.h"

namespace binding {

void ScrollbarBinder::Start() {
    auto* widget = RequireComponent<engine::Scrollbar>("Require Scrollbar Component");
    if (!widget)
        return;
    binding_ = MakeBinding(path, widget, "value");
    AddBindingsToContext();
    Own(widget->onValueChanged.AddListener([this](const auto&) { WriteBack(binding_); }));
}

}  // namespace binding
