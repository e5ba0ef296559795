#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One vertex of a UI graphic, in the graphic's local space.
struct UIVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;
};

// The geometry of a UI graphic as a triangle list: every three vertices make one triangle.
// Quads are written as two triangles, top-left, top-right, bottom-right, bottom-right,
// bottom-left, top-left.
class VertexHelper {
public:
    void Clear() { vertices_.clear(); }
    size_t Count() const { return vertices_.size(); }

    void AddVertex(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
    void AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight,
                 const UIVertex& bottomLeft);
    // An axis-aligned quad of one colour with uv from (0, 0) to (1, 1) unless given.
    void AddRect(float xMin, float yMin, float xMax, float yMax, const Color& color,
                 const Vector2& uvMin = Vector2(0, 0), const Vector2& uvMax = Vector2(1, 1));

    std::vector<UIVertex>& Vertices() { return vertices_; }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

// Implemented by a component on a graphic's object to see or change the graphic's geometry
// each time it is rebuilt (for example to place pictures over a text's placeholder quads).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

}  // namespace engine
