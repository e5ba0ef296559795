/*
 * Checks the geometry that images and circles generate, and the draw list built from a tree of
 * canvases. Fills are judged by the total area of their triangles, while sliced and tiled images
 * are broken back into quads whose rectangles and uv ranges are compared with worked-out values.
 * The tests share one canvas, made anew in SetUp, and build their graphics under it. Setters are
 * followed directly by a read of the mesh, with no frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UICircle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// Sums half the absolute cross product of each vertex triple, ignoring z. The absolute value makes
// the winding irrelevant, and it also means that overlapping triangles count twice.
float Area(const std::vector<UIVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class UiGraphicsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiGraphicsTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    // On a square, these sweeps cover exactly `amount` of the area.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f}, {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 1, true, 0.3f},    {FillMethod::Radial360, 0, true, 0.125f},
        {FillMethod::Radial360, 2, false, 0.5f},  {FillMethod::Radial360, 3, true, 0.875f},
        {FillMethod::Radial90, 2, true, 0.5f},    {FillMethod::Radial90, 0, false, 1.0f},
        {FillMethod::Radial180, 1, true, 0.5f},   {FillMethod::Radial360, 1, true, 0.0f},
    };
    Image& image = MakeImage("Fill", *canvas_, {}, {200, 200});
    image.SetType(ImageType::Filled);
    // One image serves all the cases, so each pass sets all four fill properties and leaves
    // nothing over from the case before.
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        // The full square is 200 x 200 = 40000. An eighth of a turn from the middle of an edge to
        // a corner is a triangle of 100 x 100 / 2 = 5000, which is 0.125 of it. Angle and area do
        // not agree everywhere: 22.5 degrees from the middle of an edge covers about 2071, not
        // 2500, so new radial cases need amounts where they do.
        EXPECT_NEAR(Area(image.Mesh()), 40000 * c.amount, 1.0f)
            << EnumToString(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Horizontal from the right keeps the right edge.
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    // Area cannot tell which side was kept, so the leftmost vertex is looked up. An empty mesh
    // would leave the start value and fail the check below.
    float minX = 1e9f;
    for (const UIVertex& v : image.Mesh())
        minX = std::min(minX, v.position.x);
    // A quarter of 200 is 50 wide, and in centred coordinates the right edge is at 100, so the
    // fill starts at 100 - 50 = 50.
    EXPECT_NEAR(minX, 50, 1e-3f);
}

TEST_F(UiGraphicsTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    Sprite sprite("banner");
    sprite.rect = Rect(0, 0, 50, 20);
    Image& image = MakeImage("Banner", *canvas_, {}, {100, 100});
    image.SetSprite(&sprite);
    image.SetPreserveAspect(true);
    // The sprite's aspect is 50 / 20 = 2.5, so the 100 wide rectangle limits the fit and the
    // height becomes 100 / 2.5 = 40.
    EXPECT_NEAR(Area(image.Mesh()), 100 * 40, 1e-2f) << "fitted inside, centred";
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform()->GetRect().Size(), Vector2(50, 20));
}

// One quad of a mesh (six vertices): its corners and the uv at them.
struct Quad {
    Rect area;
    Vector2 uvMin, uvMax;
};

// Takes the vertices six at a time in mesh order, so it relies on the two triangles of a quad
// being adjacent. Each quad becomes the bounds of its positions and of its uvs, which makes the
// vertex order within the six irrelevant; an incomplete group at the end is dropped.
std::vector<Quad> Quads(const std::vector<UIVertex>& mesh) {
    std::vector<Quad> quads;
    for (size_t i = 0; i + 5 < mesh.size(); i += 6) {
        Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f), uvLo(1e9f, 1e9f), uvHi(-1e9f, -1e9f);
        for (size_t k = i; k < i + 6; ++k) {
            lo = Vector2::Min(lo, Vector2(mesh[k].position.x, mesh[k].position.y));
            hi = Vector2::Max(hi, Vector2(mesh[k].position.x, mesh[k].position.y));
            uvLo = Vector2::Min(uvLo, mesh[k].uv0);
            uvHi = Vector2::Max(uvHi, mesh[k].uv0);
        }
        quads.push_back({Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), uvLo, uvHi});
    }
    return quads;
}

TEST_F(UiGraphicsTest, SlicedAndTiledImagesKeepTheSpriteEdgesAtTheirSize) {
    Sprite framed("frame");
    framed.rect = Rect(0, 0, 30, 30);
    framed.border = Vector4(10, 10, 10, 10);
    Sprite plain("tile");
    plain.rect = Rect(0, 0, 10, 10);
    // The expected values follow from the 10 unit borders of the 30 unit frame, whose corners end
    // at uv 10 / 30 = 1/3. At 12 x 12 the two borders need 20, so each shrinks to 6 but still
    // shows its whole third of the sprite. At 50 x 30 the tiled middle is 30 x 10, three tiles in
    // one row, giving (1 + 3 + 1) columns x 3 rows = 15 quads.
    struct Case {
        const char* name;
        Sprite* sprite;
        ImageType type;
        Vector2 size;
        size_t quads;
        Rect firstArea;  // the bottom-left quad, in the rectangle's centred coordinates
        Vector2 firstUvMax;
        Rect lastArea;  // the top-right quad
        Vector2 lastUvMin;
    };
    const Case cases[] = {
        {"nine slices",
         &framed,
         ImageType::Sliced,
         {100, 60},
         9,
         Rect(-50, -30, 10, 10),
         {1.0f / 3, 1.0f / 3},
         Rect(40, 20, 10, 10),
         {2.0f / 3, 2.0f / 3}},
        {"edges shrink to fit, no middle",
         &framed,
         ImageType::Sliced,
         {12, 12},
         4,
         Rect(-6, -6, 6, 6),
         {1.0f / 3, 1.0f / 3},
         Rect(0, 0, 6, 6),
         {2.0f / 3, 2.0f / 3}},
        {"whole tiles, the last cut short",
         &plain,
         ImageType::Tiled,
         {25, 10},
         3,
         Rect(-12.5f, -5, 10, 10),
         {1, 1},
         Rect(7.5f, -5, 5, 10),
         {0, 0}},
        {"edges kept, middle repeated",
         &framed,
         ImageType::Tiled,
         {50, 30},
         15,
         Rect(-25, -15, 10, 10),
         {1.0f / 3, 1.0f / 3},
         Rect(15, 5, 10, 10),
         {2.0f / 3, 2.0f / 3}},
    };
    Image& image = MakeImage("Sliced", *canvas_, {}, {100, 100});
    for (const Case& c : cases) {
        image.SetSprite(c.sprite);
        image.SetType(c.type);
        image.GetRectTransform()->SetSizeDelta(c.size);
        const std::vector<Quad> quads = Quads(image.Mesh());
        // The count has to stop the test on a mismatch, because front() and back() on an empty
        // vector are undefined.
        ASSERT_EQ(quads.size(), c.quads) << c.name;
        EXPECT_EQ(quads.front().area, c.firstArea) << c.name;
        EXPECT_EQ(quads.front().uvMin, Vector2(0, 0)) << c.name;
        EXPECT_EQ(quads.front().uvMax, c.firstUvMax) << c.name;
        EXPECT_EQ(quads.back().area, c.lastArea) << c.name;
        EXPECT_EQ(quads.back().uvMin, c.lastUvMin) << c.name;
        // The first and last quads do not pin down those between them; the summed area does so in
        // part, for example 100 x 60 = 6000 over the nine slices.
        float covered = 0;
        for (const Quad& q : quads)
            covered += q.area.width * q.area.height;
        EXPECT_NEAR(covered, c.size.x * c.size.y, 1e-2f) << c.name << ": no gaps or overlaps";
    }
    // The cut-short tile shows the matching part of the sprite.
    image.SetSprite(&plain);
    image.SetType(ImageType::Tiled);
    image.GetRectTransform()->SetSizeDelta({25, 10});
    // The third tile has 25 - 20 = 5 of its 10 units left, so its uv stops at 5 / 10 = 0.5 across
    // and at 1 upwards.
    EXPECT_EQ(Quads(image.Mesh()).back().uvMax, Vector2(0.5f, 1));
    // A sliced sprite without border stretches whole, like a simple one.
    image.SetType(ImageType::Sliced);
    EXPECT_EQ(Quads(image.Mesh()).size(), 1u);
}

TEST_F(UiGraphicsTest, CircleFillsItsPercentClockwiseFromTheTop) {
    auto& circle = MakeRect("Circle", *canvas_, {}, {100, 100}).AddComponent<UICircle>();
    // With 36 segments to the full turn, each spans 10 degrees and 50 percent needs 18 of them:
    // three vertices each when filled, six each as a ring.
    circle.SetSegments(36);
    circle.SetFillPercent(50);
    EXPECT_EQ(circle.Mesh().size(), 18u * 3) << "half the segments as a fan";
    // Vertices 1 and 2 are the first two rim points of the fan. The radius is half of 100, so the
    // top lies at (0, 50).
    const Vector3 first = circle.Mesh()[1].position;
    EXPECT_NEAR(first.x, 0, 1e-3f);
    EXPECT_NEAR(first.y, 50, 1e-3f) << "starts at the top";
    EXPECT_GT(circle.Mesh()[2].position.x, 0) << "turns clockwise";
    circle.SetFill(false);
    circle.SetThickness(10);
    EXPECT_EQ(circle.Mesh().size(), 18u * 6) << "a ring of quads";
    // Values above 100 are clamped rather than wrapped, and zero gives an empty mesh instead of
    // degenerate triangles.
    circle.SetFillPercent(250);
    EXPECT_EQ(circle.FillPercent(), 100);
    circle.SetFillPercent(0);
    EXPECT_TRUE(circle.Mesh().empty());
}

TEST_F(UiGraphicsTest, DrawListIsBackToFrontWithGroupAlphaAndMaskClipping) {
    Image& back = MakeImage("Back", *canvas_, {}, {1000, 1000});
    Image& clip = MakeImage("Clip", *canvas_, {}, {100, 100});
    clip.GetGameObject().AddComponent<Mask>().showMaskGraphic = false;
    Image& inside = MakeImage("Inside", clip.GetGameObject(), {}, {300, 300});
    // The group sits on the mask's object, so its alpha has to reach Inside through the parent: 1
    // x 0.5 = 0.5 in the collected colour.
    clip.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& top = MakeCanvas("Top", 1);
    Image& overlay = MakeImage("Overlay", top, {}, {10, 10});

    std::vector<UiDrawItem> items = UiDrawList::Collect();
    ASSERT_EQ(items.size(), 3u) << "the hidden mask graphic is left out";
    EXPECT_EQ(items[0].graphic.Get(), &back);
    EXPECT_EQ(items[1].graphic.Get(), &inside);
    EXPECT_EQ(items[2].graphic.Get(), &overlay);
    EXPECT_TRUE(items[1].clipped);
    // The clip rectangle is in screen coordinates: the 100 x 100 mask centred at (500, 500) starts
    // at 450. Inside is 300 x 300 and keeps its single quad; the cut is described by this
    // rectangle.
    EXPECT_EQ(items[1].clipRect, Rect(450, 450, 100, 100));
    EXPECT_FALSE(items[0].clipped);
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6f);
    EXPECT_EQ(items[1].vertices.size(), 6u);
}

}  // namespace
}  // namespace engine::testing
