/*
 * Builds the shapes as plain triangle lists out of Quad, which appends two triangles and shares no
 * vertices. Round shapes describe half an outline, by Arc or by a few points, and Revolve turns it
 * around y. Positions and uv grow in step, so the same index in both belongs to one vertex.
 */
#include "frontend/ShapeMeshes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace frontend {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr int kSegments = 16;
constexpr int kRings = 8;

// The split into a b c and c d a keeps the winding the same in both triangles.
void Quad(ShapeMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // a b c d counter-clockwise seen from outside.
    for (const Vector3& p : {a, b, c, c, d, a})
        m.positions.push_back(p);
    for (const Vector2& t :
         {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(1, 1), Vector2(0, 1), Vector2(0, 0)})
        m.uv.push_back(t);
}

ShapeMesh MakeBox() {
    ShapeMesh m;
    const float h = 0.5f;
    Quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +z
    Quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -z
    Quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +x
    Quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -x
    Quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +y
    Quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -y
    return m;
}

// A surface of revolution around y: the profile gives (radius, y) from bottom to top.
ShapeMesh Revolve(const std::vector<Vector2>& profile) {
    ShapeMesh m;
    // Minus sine on z gives Quad its corners counter-clockwise when both segment and ring rise.
    // Segment 16 is a full turn and closes the seam.
    auto at = [&](size_t ring, int segment) {
        const float angle = engine::Mathf::PI * 2 * static_cast<float>(segment) / kSegments;
        return Vector3(profile[ring].x * std::cos(angle), profile[ring].y,
                       -profile[ring].x * std::sin(angle));
    };
    // Each facet shows the whole texture. At radius 0 two corners meet and one triangle has no
    // area. The sphere's 9 points make 8 bands: 8 * 16 * 6 = 768 vertices.
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < kSegments; ++s)
            Quad(m, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    return m;
}

// Angles are in radians and both ends are included, so there are steps + 1 points; steps must be
// above 0.
std::vector<Vector2> Arc(float radius, float centreY, float from, float to, int steps) {
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / steps;
        points.emplace_back(radius * std::cos(a), centreY + radius * std::sin(a));
    }
    return points;
}

ShapeMesh MakeSphere() {
    const float half = engine::Mathf::PI * 0.5f;
    return Revolve(Arc(0.5f, 0, -half, half, kRings));
}

ShapeMesh MakeCapsule() {
    const float half = engine::Mathf::PI * 0.5f;
    // Revolve joins neighbouring points, so the step from (0.5, -0.5) to (0.5, 0.5) becomes the
    // straight wall between the two half spheres.
    std::vector<Vector2> profile = Arc(0.5f, -0.5f, -half, 0, kRings / 2);
    for (const Vector2& p : Arc(0.5f, 0.5f, 0, half, kRings / 2))
        profile.push_back(p);
    return Revolve(profile);
}

ShapeMesh MakeCylinder() {
    return Revolve({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}});
}

ShapeMesh MakePlane() {
    ShapeMesh m;
    Quad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
    // A single sheet can be seen from behind, so its back faces must stay.
    m.closed = false;
    return m;
}

ShapeMesh MakeQuad() {
    ShapeMesh m;
    Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    m.closed = false;
    return m;
}
}  // namespace

const ShapeMesh& BuiltInShape(engine::RendererShape shape) {
    // The first call builds every shape; the references stay valid until the process exits.
    static const ShapeMesh box = MakeBox(), sphere = MakeSphere(), capsule = MakeCapsule(),
                           cylinder = MakeCylinder(), plane = MakePlane(), quad = MakeQuad();
    switch (shape) {
        case engine::RendererShape::Sphere:
            return sphere;
        case engine::RendererShape::Capsule:
            return capsule;
        case engine::RendererShape::Cylinder:
            return cylinder;
        case engine::RendererShape::Plane:
            return plane;
        case engine::RendererShape::Quad:
            return quad;
        default:
            return box;
    }
}

}  // namespace frontend
