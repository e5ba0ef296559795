/*
 * Steps, clamps, measures and smooths 2D vectors without keeping any state of its own; SmoothDamp
 * leaves its state in the caller's velocity and reaches ClampMagnitude through the shared spring
 * template.
 */
#include "engine/math/Vector2.h"

#include "engine/math/SmoothDamp.h"

#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::FromXY(const Vector3& v) {
    return {v.x, v.y};
}

Vector2 Vector2::FromXZ(const Vector3& v) {
    return {v.x, v.z};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Equal points return here even for a negative delta, because the division below needs a
    // non-zero distance. A negative delta otherwise moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / Mathf::Sqrt(sqr) * maxLength;
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    if (from.SqrMagnitude() * to.SqrMagnitude() < 1e-30f) {
        return 0.0f;
    }
    // atan2 of |cross| and dot keeps full precision for tiny and near-opposite angles.
    return Mathf::Atan2(Mathf::Abs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // Angle has no sign, so Cross supplies it: from (1, 0) to (0, -1) Cross is -1, giving -90.
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
