/*
 * Checks which object receives each pointer event and in what order. Probe components append
 * "Name:Event" strings to the journal, a member shared by the probes of a test, and the tests
 * compare it with the exact expected sequence. Pointers are driven by whole taps, by gestures with
 * a list of moves, or by single phases for cases where several pointers overlap. Positions are
 * screen points: the canvas centre is (500, 500), so an image offset by -200 is centred at x =
 * 300.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class UiPointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }

    // A vertical scroll view of 400 x 400 at the screen centre whose 400 x 1000 content hangs
    // from the viewport's top edge.
    ScrollRect& MakeScrollView() {
        Image& view = MakeImage("Scroll", *canvas_, {}, {400, 400});
        auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        GameObject& content = MakeRect("Content", view.GetGameObject(), {}, {400, 1000});
        RectTransform* rect = content.GetRectTransform();
        // Anchors and pivot all sit at the top middle, so an anchored position of zero lines the
        // content's top edge up with the viewport's at y = 700. Moving the content up then shows
        // as a positive anchored y, which the drag tests read directly.
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 0});
        scroll.SetContent(rect);
        // Leaves the vertical axis as the one that can scroll.
        scroll.SetHorizontal(false);
        return scroll;
    }

    GameObject* canvas_ = nullptr;
    Journal journal_;
};

TEST_F(UiPointerEventsTest, EventsFromAChildGraphicReachTheNearestHandlerAbove) {
    GameObject& holder = MakeRect("Holder", *canvas_, {}, {200, 200});
    holder.AddComponent<PointerProbe>(&journal_);
    MakeImage("Icon", holder, {}, {50, 50});  // the only graphic: the raycast target

    // The icon spans 475 to 525, so the tap hits it. It has no handlers of its own, and the events
    // appear under the name of its parent. Exit follows Click because the touch is gone once it is
    // released.
    Tap({510, 505});
    EXPECT_EQ(journal_,
              (Journal{"Holder:Enter", "Holder:Down", "Holder:Up", "Holder:Click", "Holder:Exit"}));

    journal_.clear();
    Tap({580, 500});  // inside Holder's rectangle but on no graphic
    EXPECT_TRUE(journal_.empty());

    // A button without a graphic of its own is clicked through its child's graphic.
    GameObject& buttonObject = MakeRect("Button", *canvas_, {300, 0}, {100, 100});
    auto& button = buttonObject.AddComponent<Button>();
    // The label covers 760 to 840 by 480 to 520, which puts the taps at (800, 500) on it.
    MakeImage("Label", buttonObject, {}, {80, 40});
    int clicks = 0;
    auto token = button.onClick.AddListener([&] { ++clicks; });
    Tap({800, 500});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap({800, 500});
    EXPECT_EQ(clicks, 1) << "a non-interactable button takes no click";
}

TEST_F(UiPointerEventsTest, DraggingAButtonInsideAScrollViewEndsItsPressWithoutAClick) {
    ScrollRect& scroll = MakeScrollView();
    // The content's centre starts at y = 700 - 500 = 200, so the offset of 450 puts the item at
    // 650, inside the viewport.
    Image& item = MakeImage("Item", scroll.Content()->GetGameObject(), {0, 450}, {300, 100});
    auto& button = item.GetGameObject().AddComponent<Button>();
    item.GetGameObject().AddComponent<PointerProbe>(&journal_);
    int clicks = 0;
    auto token = button.onClick.AddListener([&] { ++clicks; });

    // The item's centre is 50 below the viewport's top edge (y = 700): at y = 650.
    Gesture(0, {500, 650}, {{500, 655}, {500, 680}, {500, 710}});
    EXPECT_EQ(clicks, 0);
    // The item has no drag handler, so the drag goes to the scroll view above it. The press is
    // still closed with an Up, which lets a pressed look be undone, but no Click follows.
    EXPECT_EQ(journal_, (Journal{"Item:Enter", "Item:Down", "Item:Up", "Item:Exit"}));
    // The drag began 30 above the press (the threshold is 10) and went on for 30 more.
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 30.0f, 1e-3f);
    // The release must also end the scroll view's own drag state.
    EXPECT_FALSE(scroll.IsDragging());
}

TEST_F(UiPointerEventsTest, ADraggableButtonThatTakesTheDragItselfStillGetsItsClick) {
    ScrollRect& scroll = MakeScrollView();
    Image& item = MakeImage("Item", scroll.Content()->GetGameObject(), {0, 450}, {300, 100});
    item.GetGameObject().AddComponent<DragProbe>(&journal_);

    // The first move is 15 from the press and already beyond the threshold of 10, so it produces
    // both BeginDrag and a Drag; the second move adds the other Drag.
    Gesture(0, {500, 650}, {{500, 665}, {500, 680}});
    // The object that was pressed is also the one dragged, so the press survives the drag. Up and
    // Click come before EndDrag.
    EXPECT_EQ(journal_,
              (Journal{"Item:Enter", "Item:Down", "Item:BeginDrag", "Item:Drag", "Item:Drag",
                       "Item:Up", "Item:Click", "Item:EndDrag", "Item:Exit"}));
    EXPECT_NEAR(scroll.Content()->AnchoredPosition().y, 0.0f, 1e-3f)
        << "the scroll view got no drag";
}

TEST_F(UiPointerEventsTest, UpDragAndEndDragFollowThePressWhereverThePointerGoes) {
    Image& a = MakeImage("A", *canvas_, {-200, 0}, {100, 100});
    a.GetGameObject().AddComponent<DragProbe>(&journal_);
    Image& b = MakeImage("B", *canvas_, {200, 0}, {100, 100});
    b.GetGameObject().AddComponent<PointerProbe>(&journal_);

    // A single move jumps from A to B. The hover change is delivered first, then the drag starts
    // on A, which keeps receiving Drag, Up and EndDrag although the pointer is over B.
    Gesture(0, {300, 500}, {{700, 500}});
    EXPECT_EQ(journal_, (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:BeginDrag", "A:Drag",
                                 "A:Up", "A:EndDrag", "B:Exit"}))
        << "released over B: no click for A, nothing pressed for B";

    journal_.clear();
    // The move of 5 stays below the threshold and the next crosses A. B has no drag handler, and
    // neither has anything above it, so no drag takes its press away.
    Gesture(0, {700, 500}, {{705, 500}, {300, 500}, {700, 500}});
    // Crossing A adds hover entries to the journal as well, so the click is counted instead of
    // comparing the whole sequence.
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "B:Click"), 1)
        << "leaving the pressed object and coming back before the release still clicks";
}

TEST_F(UiPointerEventsTest, TheMouseHoversAndEachTouchKeepsItsOwnPress) {
    Image& a = MakeImage("A", *canvas_, {-200, 0}, {100, 100});
    a.GetGameObject().AddComponent<PointerProbe>(&journal_);
    Image& b = MakeImage("B", *canvas_, {200, 0}, {100, 100});
    b.GetGameObject().AddComponent<PointerProbe>(&journal_);
    EventSystem& events = EventSystem::Current();

    Pointer(EventSystem::MousePointerId, PointerPhase::Move, {300, 500});
    EXPECT_TRUE(events.IsPointerOverGameObject(EventSystem::MousePointerId));
    // The point (500, 100) is on the canvas but on neither image, so the mouse leaves A without
    // entering B.
    Pointer(EventSystem::MousePointerId, PointerPhase::Move, {500, 100});
    EXPECT_FALSE(events.IsPointerOverGameObject(EventSystem::MousePointerId));
    EXPECT_EQ(journal_, (Journal{"A:Enter", "A:Exit"}));
    // Asks about a screen position, not about a pointer: the mouse is still at (500, 100).
    EXPECT_TRUE(events.IsPointerOverUI({700, 500}));

    journal_.clear();
    // Both touches are down at once, and the second is released first. Its Up, Click and Exit must
    // go to B and leave the press that touch 0 holds on A untouched.
    Pointer(0, PointerPhase::Down, {300, 500});
    Pointer(1, PointerPhase::Down, {700, 500});
    EXPECT_TRUE(events.IsPointerOverGameObject(1));
    Pointer(1, PointerPhase::Up, {700, 500});
    Pointer(0, PointerPhase::Cancel, {300, 500});
    EXPECT_FALSE(events.IsPointerOverGameObject(0));
    EXPECT_EQ(journal_, (Journal{"A:Enter", "A:Down", "B:Enter", "B:Down", "B:Up", "B:Click",
                                 "B:Exit", "A:Up", "A:Exit"}))
        << "a cancelled touch ends its press without a click";
}

TEST_F(UiPointerEventsTest, APressOnACameraCanvasCarriesTheCanvasCamera) {
    GameObject& camera = GameObject::Create("Camera");
    auto& fake = camera.AddComponent<FakeCamera>(2.0f);
    GameObject& root = MakeCanvas("CameraCanvas");
    root.GetComponent<Canvas>()->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    root.GetComponent<Canvas>()->SetWorldCamera(&fake);
    Image& image = MakeImage("Target", root, {}, {100, 100});
    auto& probe = image.GetGameObject().AddComponent<PointerProbe>(&journal_);

    Tap({500, 500});
    // The probe must see the very component given to SetWorldCamera, so that a handler can convert
    // the press position with the right camera.
    EXPECT_EQ(probe.lastPressCamera, &fake);
}

}  // namespace
}  // namespace engine::testing
