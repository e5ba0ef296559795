#pragma once

#include <array>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {

// The footprint of a collider on the floor (the XZ plane, seen from above; a Vector2 here
// holds (x, z)). Every footprint is a rounded rectangle: the points within `radius` of an
// oriented core rectangle. A box has radius 0; a circle has an empty core; a capsule lying
// on the floor has a core that is a segment.
struct FloorShape {
    Vector2 centre;
    Vector2 axisX{1.0f, 0.0f};  // unit direction of the core's local x, on the floor
    Vector2 axisZ{0.0f, 1.0f};  // unit direction of the core's local z, on the floor
    float halfX = 0.0f;
    float halfZ = 0.0f;
    float radius = 0.0f;

    static FloorShape Circle(const Vector2& centre, float radius);
    // A rectangle turned by `yawDegrees` (positive turns +z towards +x, as the transform does).
    static FloorShape Rectangle(const Vector2& centre, float halfX, float halfZ, float yawDegrees);
    // The points within `radius` of the segment a-b.
    static FloorShape Capsule(const Vector2& a, const Vector2& b, float radius);

    // The same shape grown by `amount` on every side.
    FloorShape Inflated(float amount) const;

    Vector2 ToLocal(const Vector2& point) const;
    Vector2 ToWorldDirection(const Vector2& local) const {
        return axisX * local.x + axisZ * local.y;
    }
    std::array<Vector2, 4> CoreCorners() const;

    // World-aligned bounds: minimum and maximum corner.
    Vector2 BoundsMin() const;
    Vector2 BoundsMax() const;

    // Distance from the point to the shape's outline, negative inside. `outward`, when given,
    // receives the unit direction that leads out of the shape fastest.
    float SignedDistance(const Vector2& point, Vector2* outward = nullptr) const;
    bool Contains(const Vector2& point) const { return SignedDistance(point) <= 0.0f; }

    bool operator==(const FloorShape&) const = default;
};

// Whether two footprints touch or overlap.
bool Overlaps(const FloorShape& a, const FloorShape& b);
// Gap between two footprints: positive when apart, 0 when touching, negative when they
// overlap (then only its sign is meaningful).
float Gap(const FloorShape& a, const FloorShape& b);

// Where a point moving by `motion` from `from` first enters the shape: the fraction t of the
// motion (0..1) and the outward normal there. Nothing when it misses, moves away, or starts
// inside. A circle of radius r is swept by sweeping its centre against the shape inflated by r.
struct FloorHit {
    float fraction = 1.0f;
    Vector2 normal;
};
std::optional<FloorHit> SweepPoint(const FloorShape& shape, const Vector2& from,
                                   const Vector2& motion);

// The heading of a rotation on the floor in degrees (0 along +z, 90 along +x), taken from
// its forward direction, or from its right direction when forward points straight up or down.
float YawDegrees(const Quaternion& rotation);

}  // namespace engine
