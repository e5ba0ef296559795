#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace frontend {

// A triangle list in an object's own space.
struct ShapeMesh {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uv;
    bool closed = true;  // back faces can be skipped
};

// The built-in shapes at their engine sizes: box 1 x 1 x 1, sphere of diameter 1, capsule
// and cylinder of diameter 1 and height 2 along y, plane 10 x 10 on XZ facing up, quad 1 x 1
// on XY facing -z. Made once per process.
const ShapeMesh& BuiltInShape(engine::RendererShape shape);

}  // namespace frontend
