#include "binding/widgets/ToggleBinder.h"

namespace binding {

void ToggleBinder::Start() {
    auto [widget, binding] = BindWidget<engine::Toggle>("Require Toggle Component", path, "isOn");
    if (widget)
        WriteBackOn(widget->onValueChanged, binding);
}

}  // namespace binding
