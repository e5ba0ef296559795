#include "binding/widgets/ScrollbarBinder.h"

namespace binding {

void ScrollbarBinder::Start() {
    auto [widget, binding] =
        BindWidget<engine::Scrollbar>("Require Scrollbar Component", path, "value");
    if (widget)
        WriteBackOn(widget->onValueChanged, binding);
}

}  // namespace binding
