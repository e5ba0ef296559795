#include "engine/math/Vector2.h"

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
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 limitedTarget = current - change;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = limitedTarget + (change + temp) * decay;

    // Never overshoot the real target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace engine
