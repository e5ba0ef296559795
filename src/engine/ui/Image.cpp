/*
 * Builds the mesh of an image as coloured quads or triangles whose uv runs from 0 to 1 over the
 * sprite. Setters that alter the look mark the vertices dirty, and OnPopulateMesh later picks one
 * path: a plain quad, a grid of border and middle spans, a cropped quad, or a triangle fan. Sliced
 * and tiled images fill the whole local rectangle, while the other paths start from DrawingRect,
 * which may be fitted to the sprite's aspect ratio.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace engine {

namespace {

// Where the ray from `from` at `degrees` leaves the rectangle (`from` lies inside or on it).
Vector2 RayExit(const Rect& r, const Vector2& from, float degrees) {
    // The nearest edge ahead on either axis ends the ray. From the centre of a 100 by 50 rectangle
    // at 45 degrees, the right edge is 70.7 away and the top 35.4, so it leaves through the top at
    // (25, 25) from the centre.
    const float dx = Mathf::Cos(degrees * Mathf::Deg2Rad);
    const float dy = Mathf::Sin(degrees * Mathf::Deg2Rad);
    // A direction component smaller than this counts as parallel to that pair of edges, which
    // avoids dividing by almost zero.
    constexpr float kTiny = 1e-5f;
    float t = Mathf::Infinity;
    if (dx > kTiny)
        t = std::min(t, (r.XMax() - from.x) / dx);
    else if (dx < -kTiny)
        t = std::min(t, (r.XMin() - from.x) / dx);
    if (dy > kTiny)
        t = std::min(t, (r.YMax() - from.y) / dy);
    else if (dy < -kTiny)
        t = std::min(t, (r.YMin() - from.y) / dy);
    // Rounding can put the start slightly outside an edge; the ray then ends where it began.
    if (!std::isfinite(t) || t < 0)
        t = 0;
    return Vector2(from.x + dx * t, from.y + dy * t);
}

// One run of quads along an axis: positions and the uv they show.
struct Span {
    float from, to, uvFrom, uvTo;
};

// The spans of one axis of a sliced or tiled image: the two edges of `edgeLow` and
// `edgeHigh` pixels (of a sprite `size` pixels long) at their size, shrunk evenly when
// they do not fit, and the middle once or repeated every middle length. At most
// `kMaxTiles` repeats: beyond that the repeats grow so a tiny sprite cannot flood the mesh.
void AxisSpans(float from, float to, float size, float edgeLow, float edgeHigh, bool tiled,
               std::vector<Span>& out) {
    constexpr int kMaxTiles = 256;
    out.clear();
    const float length = to - from;
    if (length <= 0 || size <= 0)
        return;
    // A sprite 100 long with edges 20 and 30 gives 0.2 and 0.7. The high value never drops below
    // the low one, so overlapping edges leave an empty middle rather than a reversed one.
    const float uvLow = std::min(edgeLow / size, 1.0f);
    const float uvHigh = std::max(1.0f - edgeHigh / size, uvLow);
    float low = edgeLow, high = edgeHigh;
    // Edges 20 and 30 in a length of 25 become 10 and 15. Their uv stays the same, so they are
    // squashed, not cropped.
    if (low + high > length) {
        const float shrink = length / (low + high);
        low *= shrink;
        high *= shrink;
    }
    if (low > 0)
        out.push_back({from, from + low, 0.0f, uvLow});
    const float middleFrom = from + low, middleTo = to - high;
    const float tile = size * (uvHigh - uvLow);
    if (middleTo > middleFrom) {
        // When the edges use up the whole sprite, the tile length is zero and could not advance
        // the loop below, so the middle is stretched.
        if (!tiled || tile <= 0) {
            out.push_back({middleFrom, middleTo, uvLow, uvHigh});
        } else {
            // A middle of 51200 with a tile of 100 would take 512 repeats, so the step grows to
            // 200.
            const float step = std::max(tile, (middleTo - middleFrom) / kMaxTiles);
            // The tolerance prevents a sliver of a quad when summed steps land just short of the
            // end.
            for (float at = middleFrom; at < middleTo - 1e-4f; at += step) {
                const float end = std::min(at + step, middleTo);
                // A cut tile shows only the matching part of the uv: a middle of 120 with tiles of
                // 50 ends in a piece of 20, which shows 0.4 of the middle's uv range.
                out.push_back({at, end, uvLow, uvLow + (uvHigh - uvLow) * (end - at) / step});
            }
        }
    }
    if (high > 0)
        out.push_back({to - high, to, uvHigh, 1.0f});
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

void Image::SetSprite(Sprite* sprite) {
    if (sprite_.Get() == sprite)
        return;
    sprite_ = sprite;
    SetVerticesDirty();
}

void Image::SetType(ImageType type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    const float clamped = Mathf::Clamp01(amount);
    // Compared after clamping, so going from 1 to 1.5 does not rebuild the mesh.
    if (clamped == fillAmount_)
        return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    Sprite* sprite = sprite_.Get();
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect)
        return;
    rect->SetSizeWithCurrentAnchors(0, sprite->rect.width);
    rect->SetSizeWithCurrentAnchors(1, sprite->rect.height);
    SetVerticesDirty();
}

float Image::PreferredWidth() const {
    Sprite* sprite = sprite_.Get();
    return sprite ? sprite->rect.width : 0.0f;
}

float Image::PreferredHeight() const {
    Sprite* sprite = sprite_.Get();
    return sprite ? sprite->rect.height : 0.0f;
}

Rect Image::DrawingRect() const {
    Rect r = LocalRect();
    Sprite* sprite = sprite_.Get();
    if (!preserveAspect_ || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = r.width / r.height;
    Rect fitted = r;
    // The sprite is relatively wider, so width is the limit: a 200 by 100 sprite in a 100 by 100
    // rectangle is drawn 100 by 50.
    if (spriteRatio > rectRatio)
        fitted.height = r.width / spriteRatio;
    else
        fitted.width = r.height * spriteRatio;
    fitted.SetCenter(r.Center());
    return fitted;
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
    // Without a sprite there is no border to read, so both types fall through to the plain quad.
    if ((type_ == ImageType::Sliced || type_ == ImageType::Tiled) && sprite_) {
        AddSlicedOrTiled(vertices, LocalRect(), type_ == ImageType::Tiled);
        return;
    }
    const Rect r = DrawingRect();
    if (type_ != ImageType::Filled) {
        vertices.AddRect(r.XMin(), r.YMin(), r.XMax(), r.YMax(), color_);
        return;
    }
    if (fillAmount_ <= 0)
        return;
    if (fillMethod_ == FillMethod::Horizontal) {
        // The uv is cropped by the same fraction as the quad, so the picture is uncovered rather
        // than squeezed. At 0.25 of width 200, the quad is 50 wide and shows u 0 to 0.25, or 0.75
        // to 1 from the right.
        const float w = r.width * fillAmount_;
        if (fillOrigin_ == 1)
            vertices.AddRect(r.XMax() - w, r.YMin(), r.XMax(), r.YMax(), color_,
                             Vector2(1 - fillAmount_, 0), Vector2(1, 1));
        else
            vertices.AddRect(r.XMin(), r.YMin(), r.XMin() + w, r.YMax(), color_, Vector2(0, 0),
                             Vector2(fillAmount_, 1));
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin_ == 1)
            vertices.AddRect(r.XMin(), r.YMax() - h, r.XMax(), r.YMax(), color_,
                             Vector2(0, 1 - fillAmount_), Vector2(1, 1));
        else
            vertices.AddRect(r.XMin(), r.YMin(), r.XMax(), r.YMin() + h, color_, Vector2(0, 0),
                             Vector2(1, fillAmount_));
        return;
    }
    AddRadialFill(vertices, r);
}

void Image::AddRadialFill(VertexHelper& vertices, const Rect& r) const {
    const bool cw = fillClockwise_;
    // Keeps the table index within 0 to 3 for any integer, also negative ones: -1 becomes 3 and 5
    // becomes 1.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 centre = r.Center();
    float start = 0;
    float total = 360;
    if (fillMethod_ == FillMethod::Radial360) {
        // Angles are in degrees, counterclockwise from the right, so 270 points down.
        static constexpr float kStarts[4] = {270, 0, 90, 180};
        start = kStarts[origin];
    } else if (fillMethod_ == FillMethod::Radial180) {
        total = 180;
        static const Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kClockwiseStarts[4] = {180, 90, 0, 270};
        centre = Rect::NormalizedToPoint(r, kCentres[origin]);
        // Turning the other way begins at the opposite end of the same half: from the bottom
        // middle, clockwise runs from 180 to 0 and counterclockwise from 0 to 180.
        start = cw ? kClockwiseStarts[origin] : kClockwiseStarts[origin] - 180;
    } else {
        total = 90;
        static const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kClockwiseStarts[4] = {90, 0, 270, 180};
        centre = Rect::NormalizedToPoint(r, kCorners[origin]);
        // The same swap over a quarter turn: at the bottom-left corner, clockwise runs from 90 to
        // 0 and counterclockwise from 0 to 90.
        start = cw ? kClockwiseStarts[origin] : kClockwiseStarts[origin] - 90;
    }
    const float direction = cw ? -1.0f : 1.0f;
    const float sweep = total * fillAmount_;

    // The boundary turns only at corners, so the fan needs the two ends and the corners met
    // on the way.
    std::vector<float> offsets = {0.0f, sweep};
    const Vector2 corners[4] = {r.Min(), Vector2(r.XMin(), r.YMax()), r.Max(),
                                Vector2(r.XMax(), r.YMin())};
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - centre;
        // A radial fill around a corner has that corner as its centre, which gives no direction to
        // measure.
        if (d.SqrMagnitude() < 1e-8f)
            continue;
        const float angle = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start in the fill direction. In a square filled clockwise
        // from the bottom (270), the bottom-left corner at -135 gives 405, wrapped to 45; a
        // quarter fill sweeps 90 and so includes it.
        const float offset = Wrap360((angle - start) * direction);
        // A corner that coincides with either end would only add a triangle without area.
        if (offset > 1e-3f && offset < sweep - 1e-3f)
            offsets.push_back(offset);
    }
    // The corners were visited in a fixed order, but the fan joins neighbouring offsets.
    std::sort(offsets.begin(), offsets.end());

    auto vertexAt = [&](const Vector2& p) {
        UIVertex v;
        v.position = Vector3(p.x, p.y, 0);
        v.color = color_;
        // The uv follows from the position in the full rectangle, so the picture stays still while
        // the fill grows.
        v.uv0 = Rect::PointToNormalized(r, p);
        return v;
    };
    const UIVertex hub = vertexAt(centre);
    // Each pair of neighbouring offsets makes one triangle with the hub; two ends and four corners
    // give at most five.
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        const Vector2 a = RayExit(r, centre, start + direction * offsets[i]);
        const Vector2 b = RayExit(r, centre, start + direction * offsets[i + 1]);
        vertices.AddTriangle(hub, vertexAt(a), vertexAt(b));
    }
}

void Image::AddSlicedOrTiled(VertexHelper& vertices, const Rect& r, bool tiled) const {
    const Sprite& sprite = *sprite_;
    const Vector4& b = sprite.border;
    // A sliced sprite without border is the plain stretched picture.
    if (!tiled && b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
        vertices.AddRect(r.XMin(), r.YMin(), r.XMax(), r.YMax(), color_);
        return;
    }
    std::vector<Span> columns, rows;
    // Border x and z are the left and right edges, y and w the bottom and top.
    AxisSpans(r.XMin(), r.XMax(), sprite.rect.width, b.x, b.z, tiled, columns);
    AxisSpans(r.YMin(), r.YMax(), sprite.rect.height, b.y, b.w, tiled, rows);
    // Each row crossed with each column is one quad, so a sliced sprite gives at most nine. An
    // axis without length or sprite size has no spans, and nothing is drawn.
    for (const Span& row : rows)
        for (const Span& column : columns)
            vertices.AddRect(column.from, row.from, column.to, row.to, color_,
                             Vector2(column.uvFrom, row.uvFrom), Vector2(column.uvTo, row.uvTo));
}

}  // namespace engine
