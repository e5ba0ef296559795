#pragma once

#include <span>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box, as minimum and maximum corners. An empty box (nothing added yet) has
// min above max.
struct MeshBounds {
    Vector3 min{1, 1, 1};
    Vector3 max{-1, -1, -1};

    static MeshBounds FromCenterSize(const Vector3& center, const Vector3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    static MeshBounds Of(std::span<const Vector3> points) {
        MeshBounds b;
        for (const Vector3& p : points)
            b.Encapsulate(p);
        return b;
    }

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return IsEmpty() ? Vector3::Zero() : max - min; }

    void Encapsulate(const Vector3& p) {
        if (IsEmpty()) {
            min = max = p;
            return;
        }
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }

    // The eight corners moved by `m`, boxed again.
    MeshBounds Transformed(const Matrix4x4& m) const {
        MeshBounds out;
        if (IsEmpty())
            return out;
        for (int i = 0; i < 8; ++i)
            out.Encapsulate(m.MultiplyPoint3x4(Corner(i)));
        return out;
    }
    // Corner i of 0..7: bit 0 picks max x, bit 1 max y, bit 2 max z.
    Vector3 Corner(int i) const {
        return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    }
};

}  // namespace engine
