/*
 * Binds the source value at path directly to the graphic's color property, or creates no binding
 * when there is no graphic.
 */
#include "binding/widgets/ColorBinder.h"

namespace binding {

void ColorBinder::Start() {
    auto* widget = RequireComponent<engine::Graphic>("Require UI.Graphic Component");
    if (!widget)
        return;
    MakeBinding(path, widget, "color");
    AddBindingsToContext();
}

}  // namespace binding
