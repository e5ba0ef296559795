#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void VertexHelper::AddQuad(const UIVertex& topLeft, const UIVertex& topRight,
                           const UIVertex& bottomRight, const UIVertex& bottomLeft) {
    AddTriangle(topLeft, topRight, bottomRight);
    AddTriangle(bottomRight, bottomLeft, topLeft);
}

void VertexHelper::AddRect(float xMin, float yMin, float xMax, float yMax, const Color& color,
                           const Vector2& uvMin, const Vector2& uvMax) {
    AddQuad({Vector3(xMin, yMax, 0), color, Vector2(uvMin.x, uvMax.y)},
            {Vector3(xMax, yMax, 0), color, uvMax},
            {Vector3(xMax, yMin, 0), color, Vector2(uvMax.x, uvMin.y)},
            {Vector3(xMin, yMin, 0), color, uvMin});
}

}  // namespace engine
