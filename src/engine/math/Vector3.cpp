/*
 * Steps, projects, measures and turns 3D vectors. The turning functions split each vector into
 * length and unit direction, rotate the direction about an axis perpendicular to it, then scale by
 * a separately blended length. Vectors too short to have a direction take a straight-line path
 * instead. SmoothDamp keeps its state in the caller's velocity.
 */
#include "engine/math/Vector3.h"

#include "engine/math/SmoothDamp.h"

namespace engine {
namespace {

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    // Crossing v with a nearly parallel helper would give almost zero, so a v close to the x axis
    // uses Up: v = (1, 0, 0) yields (0, 0, 1).
    const Vector3 helper = Mathf::Abs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, helper).Normalized();
}

// Rotates v by `radians` about the unit axis k, which must be perpendicular to v.
Vector3 RotatePerpendicular(const Vector3& v, const Vector3& k, float radians) {
    // Rodrigues' rotation formula without its Dot(k, v) term, which is zero because k is
    // perpendicular to v.
    return v * Mathf::Cos(radians) + Vector3::Cross(k, v) * Mathf::Sin(radians);
}

// Unit axis turning unit vector a towards unit vector b; any perpendicular one when they
// are parallel.
Vector3 TurnAxis(const Vector3& a, const Vector3& b) {
    // For unit vectors the squared length is the squared sine of the angle, so it vanishes for
    // opposite directions as well as equal ones.
    const Vector3 cross = Vector3::Cross(a, b);
    return cross.SqrMagnitude() > 1e-12f ? cross.Normalized() : AnyPerpendicular(a);
}

constexpr float kTinyLength = 1e-6f;

}  // namespace

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    // Equal points must return before the division by the distance, whatever the sign of the
    // delta.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / Mathf::Sqrt(sqr) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < 1e-30f) {
        return Zero();
    }
    // Dividing by the squared length cancels the scale of onNormal: v = (3, 4, 0) on (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    if (from.SqrMagnitude() * to.SqrMagnitude() < 1e-30f) {
        return 0.0f;
    }
    // atan2 of |cross| and dot keeps full precision for tiny and near-opposite angles,
    // where acos of the dot product loses it.
    return Mathf::Atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    if (lengthA < kTinyLength || lengthB < kTinyLength) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    const float radians = Angle(dirA, dirB) * Mathf::Deg2Rad;
    // Nearly equal directions need no turn, so a straight blend is enough. Opposite directions go
    // on, and TurnAxis picks the plane of the arc.
    if (radians < 1e-6f) {
        return LerpUnclamped(a, b, t);
    }
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5, the direction turns 45 degrees and the length
    // becomes 3.
    const Vector3 dir = RotatePerpendicular(dirA, TurnAxis(dirA, dirB), radians * t);
    return dir * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    const float lengthC = current.Magnitude();
    const float lengthT = target.Magnitude();
    if (lengthC < kTinyLength || lengthT < kTinyLength) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 dirC = current / lengthC;
    const Vector3 dirT = target / lengthT;
    const float length = Mathf::MoveTowards(lengthC, lengthT, maxMagnitudeDelta);
    const float angle = Angle(dirC, dirT);
    // Using dirT itself avoids rounding from the rotation when the step reaches the target
    // direction.
    if (maxDegreesDelta >= angle) {
        return dirT * length;
    }
    // Turning away stops at the opposite direction.
    const float step = Mathf::Max(maxDegreesDelta, angle - 180.0f);
    // With 30 degrees between the directions, a delta of -200 is limited to -150, which points
    // directly away from target.
    const Vector3 dir = RotatePerpendicular(dirC, TurnAxis(dirC, dirT), step * Mathf::Deg2Rad);
    return dir * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
