/*
 * Resizes a rectangle along one axis from a bound fill amount, scaled from the size read in Start.
 */
#include "binding/widgets/MaskFillBinder.h"

#include <algorithm>

#include "engine/object/RectTransform.h"

namespace binding {

void MaskFillBinder::Start() {
    rect_ = engine::Ref<engine::RectTransform>(GetGameObject().GetRectTransform());
    if (!rect_) {
        engine::Log::Error("Require RectTransform Component", this);
        return;
    }
    // Read before the binding is made, since later fills overwrite the size they are scaled from.
    const engine::Rect size = rect_->GetRect();
    width_ = size.width;
    height_ = size.height;
    MakeBinding(fillAmountSourcePath, this, "FillAmount");
    AddBindingsToContext();
}

void MaskFillBinder::SetFillAmount(float value) {
    if (value == fillAmount_)
        return;
    fillAmount_ = value;
    if (!rect_)
        return;
    // With width 200, offset 20 and value 0.25 the width becomes 0.25 x 180 + 20 = 65; with
    // `revert`, t is 0.75 and it becomes 155.
    const float t = std::clamp(revert ? 1 - value : value, 0.0f, 1.0f);
    rect_->SetSizeDelta(isHorizontal ? engine::Vector2(t * (width_ - offset) + offset, height_)
                                     : engine::Vector2(width_, t * (height_ - offset) + offset));
}

}  // namespace binding
