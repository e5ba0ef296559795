/*
 * Checks the edge rules of Rect, which is stored as a corner and a size: containment, overlap,
 * moving single edges, and mapping to and from normalized coordinates. Expected values are simple
 * enough for exact results, and negative sizes are tried with and without the flag that accepts
 * them.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    // Covers x from 10 to 40 and y from 20 to 60.
    const Rect r(10, 20, 30, 40);
    const std::pair<Vector2, bool> cases[] = {
        {{10, 20}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false},
        {{9.99f, 30}, false}, {{25, 19.99f}, false},    {{25, 40}, true},
    };
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(r.Contains(point), inside) << point.x << ", " << point.y;
    }
    // Side-by-side rectangles never both contain their shared edge.
    const Rect right(40, 20, 30, 40);
    EXPECT_FALSE(r.Contains({40, 30}) && right.Contains({40, 30}));
    EXPECT_TRUE(right.Contains({40, 30}));

    // This is the same area as r, described from its far corner. With negative sizes the maximum
    // lies below the minimum, so no point passes unless the flag is set.
    const Rect inverted(40, 60, -30, -40);
    EXPECT_FALSE(inverted.Contains({25, 40}));
    EXPECT_TRUE(inverted.Contains({25, 40}, true));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r(10, 20, 30, 40);
    // The right edge stays at 40, so the width grows from 30 to 40.
    r.SetXMin(0);
    EXPECT_EQ(r, Rect(0, 20, 40, 40));
    r.SetYMax(100);
    EXPECT_EQ(r, Rect(0, 20, 40, 80));
    r.SetMin({5, 30});
    EXPECT_EQ(r.Max(), Vector2(40, 100));
    // Moving the centre keeps the size left by the earlier steps: 40 - 5 = 35 by 100 - 30 = 70.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.Size(), Vector2(35, 70));
    EXPECT_EQ(r.Center(), Vector2(0, 0));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(a.Overlaps(Rect(2, 2, 1, 1)));    // contained
    EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));  // touching edge
    EXPECT_FALSE(a.Overlaps(Rect(0, 20, 5, 5)));
    // Covers 5 to 15 on both axes once the negative size is accepted.
    EXPECT_TRUE(a.Overlaps(Rect(15, 15, -10, -10), true));
}

TEST(Rect, NormalizedCoordinates) {
    const Rect r(100, 200, 50, 20);
    EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 1}), Vector2(125, 220));
    EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(150, 200));  // clamped
    // (110 - 100) / 50 = 0.2 and (215 - 200) / 20 = 0.75.
    EXPECT_EQ(Rect::PointToNormalized(r, {110, 215}), Vector2(0.2f, 0.75f));
    EXPECT_EQ(Rect::PointToNormalized(r, {0, 999}), Vector2(0, 1));
}

}  // namespace
}  // namespace engine
