/*
 * Turns presses and drags on a track into a value from 0 to 1 and shows that value by moving the
 * handle's anchors. Pointer input goes through MoveHandleTo, which measures in the track's local
 * space; Set then snaps the value, stores it, places the handle and tells listeners if it changed.
 * A press records grabOffset_ for the drags that follow it, so OnPointerDown has to come before
 * OnDrag. The track is the handle's parent, so without a handle pointer input leaves the value
 * alone.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Scrollbar::Axis() const {
    return direction_ == ScrollbarDirection::LeftToRight ||
                   direction_ == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const {
    return direction_ == ScrollbarDirection::RightToLeft ||
           direction_ == ScrollbarDirection::TopToBottom;
}

RectTransform* Scrollbar::Track() const {
    RectTransform* handle = handleRect_.Get();
    return handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
}

// Both ends count as steps, so 5 steps give 0, 0.25, 0.5, 0.75 and 1: 0.6 * 4 = 2.4 rounds to 2
// and yields 0.5. One step would divide by zero, so counts of 1 or less leave the value
// continuous.
float Scrollbar::Stepped(float value) const {
    float v = Mathf::Clamp01(value);
    if (numberOfSteps_ > 1)
        v = Mathf::Round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float value, bool notify) {
    const float v = Stepped(value);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    // The value and the handle are both up to date before listeners run, so a listener can read
    // Value() or set it again.
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps;
    // Snaps the current value to the new steps and notifies if that moves it: 0.6 with 3 steps
    // becomes 0.5.
    Set(value_, true);
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle)
        return;
    const int axis = Axis();
    const float size = Mathf::Clamp01(size_);
    // The value spans only the part of the track the handle leaves free, so the handle stays
    // inside. Size 0.2 at value 0.5 covers 0.4 to 0.6, and at value 1 covers 0.8 to 1. Reversed,
    // value 0 covers 0.8 to 1.
    float start = value_ * (1 - size);
    if (Reversed())
        start = 1 - start - size;
    Vector2 min(0, 0), max(1, 1);
    min[axis] = start;
    max[axis] = start + size;
    RectTransformUtility::SetAnchorsKeepingOffset(*handle, min, max);
}

void Scrollbar::MoveHandleTo(const PointerEventData& eventData) {
    RectTransform* track = Track();
    if (!track)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *track, eventData.position, eventData.pressEventCamera.Get(), local))
        return;
    const int axis = Axis();
    const Rect r = track->GetRect();
    const float length = r.Size()[axis];
    const float handleLength = length * Mathf::Clamp01(size_);
    const float travel = length - handleLength;
    // A handle as long as its track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0)
        return;
    // Works back from the pointer to the handle's near edge. On a track from 0 to 100 with size
    // 0.2 and no grab offset, a pointer at 50 gives 50 - 10 = 40, and 40 / 80 is 0.5.
    const float handleStart = local[axis] - grabOffset_ - handleLength * 0.5f - r.Min()[axis];
    float v = Mathf::Clamp01(handleStart / travel);
    if (Reversed())
        v = 1 - v;
    SetValue(v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable())
        return;
    // Clears the offset of an earlier grab, so that a press on the bare track centres the handle
    // under the pointer.
    grabOffset_ = 0;
    RectTransform* handle = handleRect_.Get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(
                      *handle, eventData.position, eventData.pressEventCamera.Get())) {
        // Grabbing the handle keeps it where it is under the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.position, eventData.pressEventCamera.Get(), local))
            grabOffset_ = local[Axis()] - handle->GetRect().Center()[Axis()];
        return;
    }
    MoveHandleTo(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (IsInteractable())
        MoveHandleTo(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Declared fields can be filled without the setters, so the handle is placed here from
    // whatever they hold.
    UpdateVisuals();
}

}  // namespace engine
