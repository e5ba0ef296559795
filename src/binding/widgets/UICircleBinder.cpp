/*
 * Binds a source path to the circle's FillPercent, one way: no listener writes it back.
 */
#include "binding/widgets/UICircleBinder.h"

namespace binding {

void UICircleBinder::Start() {
    auto* widget = RequireComponent<engine::UICircle>("Require UICircle Component");
    if (!widget)
        return;
    MakeBinding(valuePath, widget, "FillPercent");
    AddBindingsToContext();
}

}  // namespace binding
