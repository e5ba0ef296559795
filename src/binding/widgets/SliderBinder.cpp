/*
 * Binds a slider's value, and its range where paths are given, to the source.
 */
#include "binding/widgets/SliderBinder.h"

namespace binding {

void SliderBinder::Start() {
    auto* slider = RequireComponent<engine::Slider>("Require Slider Component");
    if (!slider)
        return;
    if (!minValuePath.empty())
        MakeBinding(minValuePath, slider, "minValue");
    if (!maxValuePath.empty())
        MakeBinding(maxValuePath, slider, "maxValue");
    // Only this binding is kept, because the listener writes back the value and not the range.
    valueBinding_ = MakeBinding(valuePath, slider, "value");
    AddBindingsToContext();
    Own(slider->onValueChanged.AddListener([this](float) { WriteBack(valueBinding_); }));
}

}  // namespace binding
