#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned 2D rectangle for UI layout: position (x, y) of the min corner plus a
// size. Width or height may be negative (an inverted rectangle); XMin() is always x.
// operator== compares the four fields exactly.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // Edge setters move one edge and keep the opposite one where it was.
    void SetXMin(float v) {
        width = XMax() - v;
        x = v;
    }
    void SetYMin(float v) {
        height = YMax() - v;
        y = v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    // Moves the rectangle, keeping its size.
    void SetPosition(const Vector2& p) {
        x = p.x;
        y = p.y;
    }
    void SetCenter(const Vector2& c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    // Resizes around the min corner.
    void SetSize(const Vector2& s) {
        width = s.x;
        height = s.y;
    }
    // Move one corner, keeping the opposite one.
    void SetMin(const Vector2& v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    void SetMax(const Vector2& v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }

    // Min edges inclusive, max edges exclusive, so tiled rectangles never both contain a
    // point. An inverted rectangle contains nothing unless allowInverse is set, in which
    // case it is treated as its normalised copy.
    constexpr bool Contains(const Vector2& p, bool allowInverse = false) const {
        const Rect r = allowInverse ? Normalized() : *this;
        return p.x >= r.XMin() && p.x < r.XMax() && p.y >= r.YMin() && p.y < r.YMax();
    }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& o, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? o.Normalized() : o;
        return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() &&
               b.YMin() < a.YMax();
    }
    // The same area with non-negative width and height.
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(XMin(), XMax()), Mathf::Min(YMin(), YMax()),
                          Mathf::Max(XMin(), XMax()), Mathf::Max(YMin(), YMax()));
    }

    // The point at normalised coordinates (0..1 on each axis, clamped) inside the rect.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, const Vector2& normalized) {
        return {Mathf::Lerp(r.XMin(), r.XMax(), normalized.x),
                Mathf::Lerp(r.YMin(), r.YMax(), normalized.y)};
    }
    // The normalised coordinates (clamped to 0..1) of a point relative to the rect.
    static constexpr Vector2 PointToNormalized(const Rect& r, const Vector2& point) {
        return {Mathf::InverseLerp(r.XMin(), r.XMax(), point.x),
                Mathf::InverseLerp(r.YMin(), r.YMax(), point.y)};
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
