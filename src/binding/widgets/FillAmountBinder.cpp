/*
 * Binds the source number at path directly to the image's fillAmount, or creates no binding
 * without an image.
 */
#include "binding/widgets/FillAmountBinder.h"

namespace binding {

void FillAmountBinder::Start() {
    auto* widget = RequireComponent<engine::Image>("Require Image Component");
    if (!widget)
        return;
    MakeBinding(path, widget, "fillAmount");
    AddBindingsToContext();
}

}  // namespace binding
