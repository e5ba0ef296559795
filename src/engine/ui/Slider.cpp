/*
 * Maps a pointer position along a reference rectangle to a value between two bounds, and maps the
 * value back to the anchors of a fill and a handle. Pointer input becomes a fraction from 0 to 1
 * in UpdateFromPointer, then a value in SetNormalizedValue, and ends in Set, which fits, stores,
 * draws and notifies. UpdateVisuals goes the other way through NormalizedValue. Direction only
 * affects the pointer and the drawing; the stored value does not depend on it.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::Axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

// The bounds are put in order first, so a minValue_ above maxValue_ still works: with 10 and 0, a
// value of 12 becomes 10. Rounding comes after clamping.
float Slider::Clamped(float value) const {
    float v =
        Mathf::Clamp(value, Mathf::Min(minValue_, maxValue_), Mathf::Max(minValue_, maxValue_));
    if (wholeNumbers_)
        v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    // An unchanged value raises no event, but the visuals are still refreshed, because a moved
    // bound shifts the place of the same value.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Fits the stored value to the new bound: raising the minimum to 3 turns a value of 1 into 3
    // and notifies.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // With equal bounds there is no range to divide by, so the position counts as the start.
    if (Mathf::Approximately(minValue_, maxValue_))
        return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    // The fraction becomes a value before Set fits it, so whole numbers round here too: 0.26 of 0
    // to 10 is 2.6 and is stored as 3.
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 min(0, 0), max(1, 1);
        // The fill grows from the end where the value starts. At 0.3 it covers 0 to 0.3, or 0.7 to
        // 1 when reversed.
        if (Reversed())
            min[axis] = 1 - n;
        else
            max[axis] = n;
        RectTransformUtility::SetAnchorsKeepingOffset(*fill, min, max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 min(0, 0), max(1, 1);
        // Both anchors meet at one point on this axis, so the handle marks a position instead of
        // stretching as the fill does.
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        RectTransformUtility::SetAnchorsKeepingOffset(*handle, min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    RectTransform* reference = nullptr;
    if (RectTransform* handle = handleRect_.Get())
        reference = dynamic_cast<RectTransform*>(handle->Parent());
    // Also reached when the handle's parent is not a RectTransform, not only when there is no
    // handle.
    if (!reference)
        if (RectTransform* fill = fillRect_.Get())
            reference = dynamic_cast<RectTransform*>(fill->Parent());
    if (!reference)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *reference, eventData.position, eventData.pressEventCamera.Get(), local))
        return;
    const Rect r = reference->GetRect();
    const int axis = Axis();
    const float length = r.Size()[axis];
    if (length <= 0)
        return;
    // With a left edge at -100 and a length of 200, a local position of -50 gives 50 / 200 = 0.25,
    // or 0.75 after reversing.
    float n = Mathf::Clamp01((local[axis] - r.Min()[axis]) / length);
    if (Reversed())
        n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable())
        UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // A value filled in through the declared fields has not passed Set, so it is fitted here,
    // without notifying listeners.
    value_ = Clamped(value_);
    UpdateVisuals();
}

}  // namespace engine
