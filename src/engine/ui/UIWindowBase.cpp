/*
 * Lets a pointer drag a window, working in world space. OnBeginDrag stores the pointer's id and
 * position, OnDrag moves the target by the change since the last event and may push it back inside
 * the root canvas, and OnEndDrag closes the drag. Start remembers the position that
 * ResetCoordinatePosition restores.
 */
#include "engine/ui/UIWindowBase.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The shift that brings [min, max] inside [lo, hi] (aligned to lo when it does not fit).
float ShiftInside(float min, float max, float lo, float hi) {
    // With bounds [0, 100], a window at [-10, 30] shifts by 10 and one at [90, 130] by -30; one at
    // [20, 140] is too wide and shifts by -20.
    if (max - min > hi - lo || min < lo)
        return lo - min;
    if (max > hi)
        return hi - max;
    return 0;
}

}  // namespace

RectTransform* UIWindowBase::DragTarget() const {
    if (RectTransform* t = dragTarget_.Get())
        return t;
    return GetGameObject().GetRectTransform();
}

RectTransform* UIWindowBase::CanvasRect() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->RootCanvas()->GetRectTransform() : nullptr;
}

bool UIWindowBase::PointerWorld(const PointerEventData& eventData, Vector3& world) const {
    // The root canvas stays put while the window moves, so it is preferred as the plane; the
    // target itself serves only without a canvas.
    RectTransform* plane = CanvasRect();
    if (!plane)
        plane = DragTarget();
    return plane && RectTransformUtility::ScreenPointToWorldPointInRectangle(
                        *plane, eventData.position, eventData.pressEventCamera.Get(), world);
}

void UIWindowBase::Start() {
    if (RectTransform* target = DragTarget()) {
        originalPosition_ = target->LocalPosition();
        hasOriginal_ = true;
    }
}

void UIWindowBase::ResetCoordinatePosition() {
    if (RectTransform* target = DragTarget(); target && hasOriginal_)
        target->SetLocalPosition(originalPosition_);
}

void UIWindowBase::OnBeginDrag(PointerEventData& eventData) {
    // If the pointer cannot be projected no drag starts, and the later drag and end events are
    // ignored.
    if (!DragTarget() || !PointerWorld(eventData, lastPointerWorld_))
        return;
    dragging_ = true;
    dragPointerId_ = eventData.pointerId;
    onDragStart.Invoke();
}

void UIWindowBase::OnDrag(PointerEventData& eventData) {
    RectTransform* target = DragTarget();
    Vector3 world;
    if (!dragging_ || eventData.pointerId != dragPointerId_ || !target ||
        !PointerWorld(eventData, world))
        return;
    // Moving by the difference keeps the grabbed spot under the pointer instead of jumping the
    // window to it.
    target->SetPosition(target->Position() + (world - lastPointerWorld_));
    lastPointerWorld_ = world;
    RectTransform* canvas = CanvasRect();
    if (keepInCanvas_ && canvas && canvas != target) {
        // Both rectangles are read after the move, so the shift corrects the new position.
        const Rect bounds = canvas->WorldRect();
        const Rect window = target->WorldRect();
        const Vector3 shift(ShiftInside(window.XMin(), window.XMax(), bounds.XMin(), bounds.XMax()),
                            ShiftInside(window.YMin(), window.YMax(), bounds.YMin(), bounds.YMax()),
                            0);
        target->SetPosition(target->Position() + shift);
    }
}

void UIWindowBase::OnEndDrag(PointerEventData& eventData) {
    // Another pointer, such as a second finger, cannot end this drag.
    if (!dragging_ || eventData.pointerId != dragPointerId_)
        return;
    dragging_ = false;
    onDragEnd.Invoke();
}

}  // namespace engine
