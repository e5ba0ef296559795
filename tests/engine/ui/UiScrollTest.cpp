/*
 * Drives scroll views with synthetic pointer events and frames, then compares the content's
 * position with worked numbers. MakeScrollView builds one 400 x 400 view per test under the canvas
 * that SetUp creates. Gestures move the content straight away, while springing back, snapping to
 * pages and change reports need frames to pass, so the tests step frames before checking those.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class UiScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }

    // A 400 x 400 view at the screen centre (x 300..700, y 300..700) over a content of the
    // given size, hanging from the view's top-left corner.
    ScrollRect& MakeScrollView(Vector2 contentSize) {
        Image& view = MakeImage("Scroll", *canvas_, {}, {400, 400});
        auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        GameObject& content = MakeRect("Content", view.GetGameObject(), {}, contentSize);
        RectTransform* rect = content.GetRectTransform();
        // With anchors and pivot at the view's top-left corner, the anchored y is how far the
        // content has moved up: 0 at the top and the content's height less 400 at the bottom.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({0, 0});
        scroll.SetContent(rect);
        return scroll;
    }

    static float ContentY(ScrollRect& s) { return s.Content()->AnchoredPosition().y; }

    GameObject* canvas_ = nullptr;
};

TEST_F(UiScrollTest, ClampedContentNeverLeavesTheView) {
    ScrollRect& scroll = MakeScrollView({400, 1000});
    scroll.SetMovement(ScrollMovementType::Clamped);
    scroll.SetInertia(false);
    struct Case {
        float dragBy;  // pointer movement after the drag began, upwards positive
        float expectedY;
    };
    // 600 of the content is hidden below the view.
    const Case cases[] = {{250, 250}, {800, 600}, {-300, 300}, {-900, 0}};
    // The position carries over from case to case: 0 + 250 = 250, 250 + 800 stops at 600, 600 -
    // 300 = 300, and 300 - 900 stops at 0. Reordering the cases changes the expected values.
    for (const Case& c : cases) {
        // The first move of 10 only starts the drag. Movement is measured from there, which is why
        // the expected positions leave those 10 units out.
        Gesture(0, {500, 500}, {{500, 510}, {500, 510 + c.dragBy}});
        EXPECT_NEAR(ContentY(scroll), c.expectedY, 1e-3f) << "drag by " << c.dragBy;
    }
    // A content narrower than the view stays where its pivot puts it.
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().x, 0, 1e-3f);
}

TEST_F(UiScrollTest, ElasticContentIsPulledWithResistanceAndSpringsBack) {
    ScrollRect& scroll = MakeScrollView({400, 1000});
    scroll.SetInertia(false);
    Pointer(0, PointerPhase::Down, {500, 500});
    // This move starts the drag, so the next one counts as a pull of exactly 100.
    Pointer(0, PointerPhase::Move, {500, 490});
    Pointer(0, PointerPhase::Move, {500, 390});
    // Pulled 100 past the top edge of a 400 view shows (1 - 1 / (1 + 100 x 0.55 / 400)) x 400.
    EXPECT_NEAR(ContentY(scroll), -48.35f, 0.05f);
    Pointer(0, PointerPhase::Up, {500, 390});
    // Two seconds of frames give the spring time to settle; the tolerance of a whole unit allows
    // for a small remainder.
    for (int i = 0; i < 60; ++i)
        Frame(1.0 / 30.0);
    EXPECT_NEAR(ContentY(scroll), 0.0f, 1.0f);
}

TEST_F(UiScrollTest, NormalizedPositionScrollbarAndValueChangedAgree) {
    ScrollRect& scroll = MakeScrollView({400, 1000});
    // The track is centred at screen x 800, outside the view's 300..700.
    GameObject& track = MakeRect("Track", *canvas_, {300, 0}, {20, 400});
    GameObject& handle = MakeRect("Handle", track, {}, {0, 0});
    auto& bar = track.AddComponent<Scrollbar>();
    bar.SetHandleRect(handle.GetRectTransform());
    bar.SetDirection(ScrollbarDirection::BottomToTop);
    scroll.SetVerticalScrollbar(&bar);
    std::vector<Vector2> reported;
    auto token =
        scroll.onValueChanged.AddListener([&](const Vector2& v) { reported.push_back(v); });

    Frame();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f) << "at the top";
    // The handle covers the visible share of the content: 400 / 1000 = 0.4.
    EXPECT_NEAR(bar.Size(), 0.4f, 1e-4f);
    // Half of the 600 hidden units is 300. The content moves inside this call, but listeners hear
    // of it only once a frame has run.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(scroll), 300.0f, 1e-3f);
    EXPECT_TRUE(reported.empty()) << "reported in LateUpdate";
    Frame();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.5f, 1e-4f);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);

    // Setting the bar moves the content at once too, and the next frame adds a single report.
    bar.SetValue(0.0f);  // the bottom of the content
    EXPECT_NEAR(ContentY(scroll), 600.0f, 1e-3f);
    Frame();
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(UiScrollTest, ScrollSnapPagesAndReportsPageChangesAndArrival) {
    // The content is 10 wide and the pages below are 50 x 50, neither matching the view. The
    // checks on page2 therefore show that the snap component sizes and places the pages itself.
    ScrollRect& scroll = MakeScrollView({10, 400});
    scroll.SetVertical(false);
    auto& snap = scroll.GetGameObject().AddComponent<HorizontalScrollSnap>();
    for (int i = 0; i < 3; ++i)
        MakeImage("Page" + std::to_string(i), scroll.Content()->GetGameObject(), {}, {50, 50});
    // The starting page is set before the first frame. It appears in neither list later, so
    // starting on a page does not count as a change.
    snap.SetStartingScreen(1);
    std::vector<int> changed, ended;
    auto t1 = snap.onSelectionPageChanged.AddListener([&](int p) { changed.push_back(p); });
    auto t2 = snap.onSelectionChangeEnd.AddListener([&](int p) { ended.push_back(p); });

    Frame();
    EXPECT_EQ(snap.CurrentPage(), 1);
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().x, -400, 1e-3f);
    // With the content moved left by one view, page 2 begins at 300 - 400 + 2 x 400 = 700.
    const Rect page2 =
        scroll.Content()->GetChild(2)->GetGameObject().GetRectTransform()->WorldRect();
    EXPECT_NEAR(page2.XMin(), 700, 1e-3f) << "pages lie side by side, one view wide";
    EXPECT_NEAR(page2.width, 400, 1e-3f);

    snap.GoToScreen(2);
    // The limit of 60 frames ends the loop even if the snap never stops moving; the checks that
    // follow then fail instead of the test hanging.
    for (int i = 0; i < 60 && snap.IsMoving(); ++i)
        Frame();
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(ended, std::vector<int>{2});
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().x, -800, 1e-3f);

    // A slow drag of 120 settles back on the nearest page; a fast one turns the page.
    snap.GoToScreen(1);
    for (int i = 0; i < 60 && snap.IsMoving(); ++i)
        Frame();
    Pointer(0, PointerPhase::Down, {500, 500});
    Pointer(0, PointerPhase::Move, {490, 500});
    // Half a second passes in the middle of the drag, which makes it slow. A move of 120 is less
    // than half a page of 400, so page 1 remains the nearest.
    Frame(0.5);
    Pointer(0, PointerPhase::Move, {370, 500});
    Pointer(0, PointerPhase::Up, {370, 500});
    for (int i = 0; i < 60 && snap.IsMoving(); ++i)
        Frame();
    EXPECT_EQ(snap.CurrentPage(), 1);
    // The same 120 units with no frame in between count as a fast drag, which turns the page
    // despite the short distance.
    Gesture(0, {500, 500}, {{490, 500}, {370, 500}});
    for (int i = 0; i < 60 && snap.IsMoving(); ++i)
        Frame();
    EXPECT_EQ(snap.CurrentPage(), 2);
    EXPECT_EQ(ended.back(), 2);
}

}  // namespace
}  // namespace engine::testing
