/*
 * Builds a disc, ring or part of either as a fan of steps around the rectangle's centre. The
 * setters only store values and mark the vertices dirty; OnPopulateMesh clamps them again when it
 * draws.
 */
#include "engine/ui/UICircle.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void UICircle::SetFillPercent(float percent) {
    const float clamped = Mathf::Clamp(percent, 0.0f, 100.0f);
    if (clamped == fillPercent_)
        return;
    fillPercent_ = clamped;
    SetVerticesDirty();
}

void UICircle::SetFill(bool value) {
    fill_ = value;
    SetVerticesDirty();
}

void UICircle::SetThickness(float value) {
    thickness_ = value;
    SetVerticesDirty();
}

void UICircle::SetSegments(int value) {
    segments_ = value;
    SetVerticesDirty();
}

void UICircle::OnPopulateMesh(VertexHelper& vertices) {
    const Rect r = LocalRect();
    const float outer = Mathf::Min(r.width, r.height) * 0.5f;
    const float percent = Mathf::Clamp(fillPercent_, 0.0f, 100.0f);
    if (outer <= 0 || percent <= 0)
        return;
    // A thickness of at least the radius leaves no hole, and the ring is then drawn as a disc.
    const float inner = fill_ ? 0.0f : Mathf::Clamp(outer - thickness_, 0.0f, outer);
    const int segments = Mathf::Clamp(segments_, 3, 360);
    // Rounds up, so 36 segments at 51 percent (18.36) give 19 steps, which share the 183.6 degrees
    // evenly. The small subtraction keeps rounding noise from adding a step to a whole number, and
    // the minimum of 1 keeps tiny fills visible.
    const int steps =
        Mathf::Max(1, static_cast<int>(std::ceil(segments * percent / 100.0f - 1e-4f)));
    const float sweep = 360.0f * percent / 100.0f;
    const Vector2 centre = r.Center();

    auto pointAt = [&](float radius, float degreesFromTop) {
        // Clockwise from the top.
        const float a = (90.0f - degreesFromTop) * Mathf::Deg2Rad;
        UIVertex v;
        v.position =
            Vector3(centre.x + radius * Mathf::Cos(a), centre.y + radius * Mathf::Sin(a), 0);
        v.color = color_;
        v.uv0 = Rect::PointToNormalized(r, Vector2(v.position.x, v.position.y));
        return v;
    };
    UIVertex hub;
    hub.position = Vector3(centre.x, centre.y, 0);
    hub.color = color_;
    hub.uv0 = Vector2(0.5f, 0.5f);
    for (int i = 0; i < steps; ++i) {
        // Each step ends at the same fraction where the next begins, so neighbours meet without a
        // gap.
        const float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        if (inner <= 0) {
            vertices.AddTriangle(hub, pointAt(outer, a0), pointAt(outer, a1));
        } else {
            vertices.AddQuad(pointAt(outer, a0), pointAt(outer, a1), pointAt(inner, a1),
                             pointAt(inner, a0));
        }
    }
}

}  // namespace engine
