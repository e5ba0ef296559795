/*
 * Eases a camera toward the followed transform plus a fixed offset on each late update; Init
 * places it there in one jump.
 */
#include "match/ThirdPersonCamera.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace match {

void ThirdPersonCamera::Init() {
    if (follow)
        GetTransform().SetPosition(follow->Position() + offset);
}

void ThirdPersonCamera::LateUpdate() {
    if (!follow || !isFollow)
        return;
    targetPosition = follow->Position() + offset;
    // With smooth at 10, a 0.02 s frame closes a fifth of the gap; the clamp stops long frames
    // overshooting.
    const float t = std::clamp(engine::Time::DeltaTime() * smooth, 0.0f, 1.0f);
    GetTransform().SetPosition(engine::Vector3::Lerp(GetTransform().Position(), targetPosition, t));
}

}  // namespace match
