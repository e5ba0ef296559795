/*
 * Scales and turns a target rectangle as the pointer moves around the origin of referTarget's
 * local space. Start records the handle's distance and angle there, with the target's scale and
 * rotation, and sets ready_ once all of it is known. OnDrag, active between pointer down and up,
 * works from those start values and not from the last result, so rounding does not build up over a
 * drag.
 */
#include "engine/ui/ScaleRoateImage.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void ScaleRoateImage::ReportOnce(const std::string& message) {
    if (reported_)
        return;
    reported_ = true;
    Log::Error("ScaleRoateImage " + GetGameObject().Name() + ": " + message, this);
}

// The angle between two vectors has no sign, so the upper half is mirrored: (0, -1) gives 90 and
// (0, 1) gives 270. A point on the positive x axis gives 360, not 0.
float ScaleRoateImage::ClockwiseAngle(const Vector2& point) {
    const float angle = Vector2::Angle(Vector2::Right(), point);
    return point.y >= 0 ? 360 - angle : angle;
}

bool ScaleRoateImage::ReferLocal(const Vector2& screenPoint, Vector2& local) const {
    RectTransform* refer = referTarget.Get();
    return refer && RectTransformUtility::ScreenPointToLocalPointInRectangle(*refer, screenPoint,
                                                                             nullptr, local);
}

void ScaleRoateImage::Start() {
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        ReportOnce("has no enclosing Canvas");
        return;
    }
    if (!referTarget) {
        ReportOnce("referTarget is not set");
        return;
    }
    canvasRectTransform_ = Ref<RectTransform>(canvas->GetRectTransform());
    if (!controlTarget)
        controlTarget = Ref<RectTransform>(GetGameObject().GetRectTransform());
    curCamera_ = Ref<Component>(canvas->EventCamera());
    // World x and y serve as the screen point here and in OnDrag, so both measurements are made in
    // the same space.
    const Vector3 world = GetTransform().Position();
    Vector2 p;
    if (!ReferLocal(Vector2(world.x, world.y), p)) {
        ReportOnce("its position cannot be seen in referTarget");
        return;
    }
    initDistance_ = p.Magnitude();
    // Measured like the drag's angle, so a handle above the centre does not jump on its first
    // drag.
    initAngle_ = ClockwiseAngle(p);
    initRotate_ = controlTarget->LocalEulerAngles();
    initScale_ = controlTarget->LocalScale();
    ready_ = true;
}

void ScaleRoateImage::OnPointerDown(PointerEventData& /*eventData*/) {
    isDraging_ = true;
}

void ScaleRoateImage::OnPointerUp(PointerEventData& /*eventData*/) {
    isDraging_ = false;
}

void ScaleRoateImage::OnDrag(PointerEventData& eventData) {
    RectTransform* target = controlTarget.Get();
    if (!isDraging_ || !ready_ || !target || !canvasRectTransform_)
        return;
    const Component* camera = eventData.pressEventCamera.Get();
    if (!camera) {
        ReportOnce("needs a canvas seen through a camera (the press has none)");
        return;
    }
    Vector3 world;
    Vector2 q;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *canvasRectTransform_, eventData.position, camera, world) ||
        !ReferLocal(Vector2(world.x, world.y), q))
        return;
    // A handle that started on the centre has no distance to compare with: keep the scale.
    if (initDistance_ > 0) {
        // With a start distance of 100 and scale 1, a pointer at 150 asks for 1.5. The inner max
        // keeps the upper limit from falling below the lower one, which std::clamp does not allow.
        const float scale = std::clamp(q.Magnitude() * initScale_.x / initDistance_, scaleRange.x,
                                       std::max(scaleRange.x, scaleRange.y));
        target->SetLocalScale(Vector3(scale, scale, scale));
    }
    // A pointer angle of 40 against a start of 10 lowers z by 30. Crossing the x axis changes the
    // angle by 360, a full turn, so the target does not jump.
    target->SetLocalEulerAngles(initRotate_ - Vector3(0, 0, ClockwiseAngle(q) - initAngle_));
}

}  // namespace engine
