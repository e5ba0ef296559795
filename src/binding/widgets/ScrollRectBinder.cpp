#include "binding/widgets/ScrollRectBinder.h"

namespace binding {

void ScrollRectBinder::Start() {
    auto [widget, binding] =
        BindWidget<engine::ScrollRect>("Require ScrollRect Component", path, "normalizedPosition");
    if (widget)
        WriteBackOn(widget->onValueChanged, binding);
}

}  // namespace binding
