/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, scrollbars and code. The
 * shared state is viewBounds_ and contentBounds_, both in the view's space; UpdateBounds refreshes
 * them and CalculateOffset reads them as they stand, so the refresh must come first. Drags and the
 * wheel set the position through SetContentAnchoredPosition, which holds disabled axes still.
 * LateUpdate then springs or glides the content, measures the drag's velocity, and compares with
 * the last recorded state to update the scrollbars and fire onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// How far content pulled `overStretching` past an edge shows: less and less the further.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // Approaches viewSize but never reaches past it, and keeps the sign: with a view of 100, a
    // pull of 100 shows as about 35.5.
    return (1 - 1 / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get())
        return v;
    return GetGameObject().GetRectTransform();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    viewBounds_ = view ? view->GetRect() : Rect();
    RectTransform* content = content_.Get();
    if (!view || !content) {
        contentBounds_ = Rect();
        return;
    }
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    // Going through world corners takes in the content's own scale and rotation; the result is the
    // upright box around them in the view's space.
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector3 local = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, Vector2(local.x, local.y));
        max = Vector2::Max(max, Vector2(local.x, local.y));
    }
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    // A content smaller than the view is treated as filling it, placed by its pivot.
    const Vector2 viewSize = viewBounds_.Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // With a view of 100, a content of 60 and pivot 1, the centre moves by -20 and the
            // size becomes 100: the upper edge stays where it was and the padding goes below.
            centre[axis] -= excess * (content->Pivot()[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    contentBounds_ = Rect(centre - size * 0.5f, size);
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return viewBounds_;
}

Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return contentBounds_;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == ScrollMovementType::Unrestricted)
        return offset;
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        const float min = contentBounds_.Min()[axis] + delta[axis];
        const float max = contentBounds_.Max()[axis] + delta[axis];
        const float minOffset = viewBounds_.Min()[axis] - min;
        const float maxOffset = viewBounds_.Max()[axis] - max;
        // For a view of 0..100 and a content of -50..150, a delta of 70 puts the lower edge at 20
        // and gives -20; a delta of -70 puts the upper edge at 80 and gives 20. UpdateBounds makes
        // the content at least as large as the view, so one correction per axis is enough.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        // Keeps the bounds in step with the move for whatever reads them next in the same frame.
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
        const float fromStart = viewBounds_.Min()[axis] - contentBounds_.Min()[axis];
        // With nothing hidden there is nothing to divide by, so the answer is one end or the
        // other. Otherwise 50 of 200 hidden units gives 0.25, and a content pulled past an edge
        // gives a value outside 0..1.
        if (Mathf::Abs(hidden) < 0.001f)
            result[axis] = fromStart > 0.001f ? 1.0f : 0.0f;
        else
            result[axis] = fromStart / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Value 0 lines up the lower edges and 1 the upper ones. The shift is applied to the local
    // position, which matches the view's units when the content is the viewport's child. Disabled
    // axes are not held here, so code can still place them.
    const float wantedMin = viewBounds_.Min()[axis] - value * hidden;
    Vector3 local = content->LocalPosition();
    const float newLocal = local[axis] + wantedMin - contentBounds_.Min()[axis];
    if (Mathf::Abs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Stops a glide on this axis from carrying the content away from the place just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    const Vector2 normalized = NormalizedPosition();
    Scrollbar* bars[2] = {horizontalScrollbar_.Get(), verticalScrollbar_.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar)
            continue;
        const float contentSize = contentBounds_.Size()[axis];
        // A view of 100 on a content of 400 gives 0.25; pulled 20 past an edge, the handle shrinks
        // to 0.2.
        bar->SetSize(contentSize > 0
                         ? Mathf::Clamp01((viewBounds_.Size()[axis] - Mathf::Abs(offset[axis])) /
                                          contentSize)
                         : 1.0f);
        // A notifying call would come back through the listener into SetNormalizedPositionOnAxis
        // and could stop the glide being shown.
        bar->SetValueWithoutNotify(normalized[axis]);
    }
}

void ScrollRect::ListenToScrollbars() {
    // Releasing first keeps a bar from being listened to twice and cuts off a replaced one. While
    // disabled nothing is subscribed; OnEnable calls this again.
    horizontalBarListener_.Release();
    verticalBarListener_.Release();
    if (!IsActiveAndEnabled())
        return;
    if (Scrollbar* bar = horizontalScrollbar_.Get())
        horizontalBarListener_ =
            bar->onValueChanged.AddListener([this](float v) { SetNormalizedPositionOnAxis(v, 0); });
    if (Scrollbar* bar = verticalScrollbar_.Get())
        verticalBarListener_ =
            bar->onValueChanged.AddListener([this](float v) { SetNormalizedPositionOnAxis(v, 1); });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    horizontalScrollbar_ = bar;
    ListenToScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    verticalScrollbar_ = bar;
    ListenToScrollbars();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    if (!view || !content_)
        return;
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, eventData.position, eventData.pressEventCamera.Get(), local))
        return;
    // Measured in the view's space, which stays still while the content moves under the pointer.
    pointerStartLocal_ = local;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
    dragPointerId_ = eventData.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = ViewRect();
    RectTransform* content = content_.Get();
    if (!dragging_ || eventData.pointerId != dragPointerId_ || !view || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, eventData.position, eventData.pressEventCamera.Get(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position and not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType_ == ScrollMovementType::Elastic) {
        // The offset has put the content back at the edge; this lets part of the pull show again.
        // With an offset of -40 and a view of 100, it ends about 18 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // Another pointer's release does not end the drag. The velocity is kept for LateUpdate to
    // glide on.
    if (eventData.pointerId == dragPointerId_)
        dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    // A positive wheel delta scrolls towards the top: the content moves down.
    Vector2 delta(eventData.scrollDelta.x, -eventData.scrollDelta.y);
    // A view that scrolls one way also takes the wheel's other axis when that is the stronger one.
    if (vertical_ && !horizontal_ && Mathf::Abs(delta.x) > Mathf::Abs(delta.y)) {
        delta.y = delta.x;
    } else if (horizontal_ && !vertical_ && Mathf::Abs(delta.y) > Mathf::Abs(delta.x)) {
        delta.x = delta.y;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity_;
    // Elastic is left out because LateUpdate springs it back.
    if (movementType_ == ScrollMovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    scrolling_ = true;
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then sets the scrollbars without firing onValueChanged,
    // and no velocity is measured from an old position.
    hasPrevious_ = false;
    ListenToScrollbars();
}

void ScrollRect::OnDisable() {
    horizontalBarListener_.Release();
    verticalBarListener_.Release();
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!dragging_ && dt > 0 && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == ScrollMovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The spring is three times slower in a frame with wheel input, so it works less
                // against the wheel.
                const float smoothTime = scrolling_ ? elasticity_ * 3.0f : elasticity_;
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis],
                                                   speed, smoothTime, Mathf::Infinity, dt);
                if (Mathf::Abs(speed) < 1)
                    speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // The power makes the slowing independent of frame rate: at a rate of 0.25, half a
                // second leaves half the speed, in however many steps.
                velocity_[axis] *= Mathf::Pow(decelerationRate_, dt);
                if (Mathf::Abs(velocity_[axis]) < 1)
                    velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == ScrollMovementType::Clamped) {
            // Checks the place the glide would reach, so the content stops at the edge within this
            // frame.
            offset = CalculateOffset(position - content->AnchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0 && hasPrevious_) {
        const Vector2 newVelocity = (content->AnchoredPosition() - previousPosition_) / dt;
        // Blends towards the measured speed, 20% in a frame of 0.02 seconds, so one uneven frame
        // does not decide the glide. A pointer held still lets it fade.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    const Vector2 position = content->AnchoredPosition();
    // Bounds are compared too, so resizing the view or content also updates the scrollbars.
    if (!hasPrevious_ || !(viewBounds_ == previousViewBounds_) ||
        !(contentBounds_ == previousContentBounds_) || position.x != previousPosition_.x ||
        position.y != previousPosition_.y) {
        UpdateScrollbars(offset);
        if (hasPrevious_)
            onValueChanged.Invoke(NormalizedPosition());
        hasPrevious_ = true;
        // This position was read before the event, so a move made by a listener is noticed in the
        // next frame.
        previousPosition_ = position;
        previousViewBounds_ = viewBounds_;
        previousContentBounds_ = contentBounds_;
    }
    scrolling_ = false;
}

}  // namespace engine
