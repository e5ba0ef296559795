// The on-screen stick of the shipped "Level" scene, driven by scripted touches through the
// event system; what it writes is read back from the match manager it is bound to.

#include <gtest/gtest.h>

#include <algorithm>

#include "LevelSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/player/JoystickBinder.h"

namespace match::testing {
namespace {

using Mode = JoystickerMode;
using engine::Vector2;

class JoystickBinderTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel(3);
        if (HasFatalFailure())
            return;
        const auto binders = engine::FindObjectsOfType<JoystickBinder>(true);
        ASSERT_EQ(binders.size(), 1u);
        stick = binders[0];
        ASSERT_TRUE(stick->container && stick->moveItem && stick->bgItem);
        const auto* canvas = stick->GetGameObject().GetComponentInParent<engine::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        camera = canvas->WorldCamera();
        // The container's space is the screen's, shifted and scaled: measure both.
        origin = Local({0, 0});
        scale = {Local({100, 0}).x - origin.x, Local({0, 100}).y - origin.y};
        scale = scale * 0.01f;
        ASSERT_NE(scale.x, 0.0f);
        ASSERT_NE(scale.y, 0.0f);
        input = &engine::Input::UseScriptedInput();
    }

    Vector2 Local(Vector2 screen) const {
        Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*stick->container, screen,
                                                                         camera, local);
        return local;
    }
    // The screen point of a point of the container's space.
    Vector2 Screen(Vector2 local) const {
        return {(local.x - origin.x) / scale.x, (local.y - origin.y) / scale.y};
    }
    // The ring's rest in the container's space.
    Vector2 RingCentre() const {
        return Local(
            engine::RectTransformUtility::WorldToScreenPoint(camera, stick->bgItem->Position()));
    }

    // One frame in which `finger` goes down / moves / goes up at a container point.
    void Down(int finger, Vector2 local) {
        Step([&](auto& f) { f.TouchDown(finger, Screen(local)); });
    }
    void Move(int finger, Vector2 local) {
        Step([&](auto& f) { f.TouchMove(finger, Screen(local)); });
    }
    void Up(int finger, Vector2 local) {
        Step([&](auto& f) { f.TouchUp(finger, Screen(local)); });
    }
    template <class F>
    void Step(F events) {
        events(input->Frame(0));
        Frame();
    }

    void SetMode(Mode mode) {
        manager->SetInputModel(mode);
        Frame();
        ASSERT_EQ(stick->Joysticker(), mode);
    }

    bool RingShown() const { return stick->bgItem->GetGameObject().ActiveSelf(); }

    // A free point of the lower screen, where the floating stick takes touches.
    Vector2 Press() const { return Local({250, 400}); }

    JoystickBinder* stick = nullptr;
    const engine::Component* camera = nullptr;
    Vector2 origin, scale;
    engine::ScriptedInput* input = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what,
                float tolerance = 2e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Offsets from the press inside the dead zone give nothing, then the axis grows to full
// length at 90; Horizontal and Vertical keep one component of the diagonal.
TEST_F(JoystickBinderTest, AxisFollowsTheFingersOffset) {
    using Option = JoystickBinder::AxisOption;
    constexpr float d = 0.70710678f;  // a diagonal unit
    struct Row {
        Option option;
        Vector2 offset;
        Vector2 axis;
    };
    const Row rows[] = {
        {Option::Both, {10, 0}, {0, 0}},
        {Option::Both, {12, 0}, {0, 0}},
        {Option::Both, {51, 0}, {0.5f, 0}},
        {Option::Both, {0, -90}, {0, -1}},
        {Option::Both, {300, 0}, {1, 0}},
        {Option::Both, {51 * d, 51 * d}, {0.5f * d, 0.5f * d}},
        {Option::Horizontal, {51 * d, 51 * d}, {0.5f * d, 0}},
        {Option::Vertical, {-51 * d, 51 * d}, {0, 0.5f * d}},
    };
    for (const Row& row : rows) {
        const std::string name = std::to_string(static_cast<int>(row.option)) + " (" +
                                 std::to_string(row.offset.x) + ", " +
                                 std::to_string(row.offset.y) + ")";
        stick->axisOption = row.option;
        Down(0, Press());
        Move(0, Press() + row.offset);
        Frame();
        EXPECT_TRUE(manager->InputFlag()) << name;
        ExpectNear(manager->InputAxis(), row.axis, name);
        Up(0, Press() + row.offset);
        EXPECT_FALSE(manager->InputFlag()) << name;
    }
}

// A range with no width gives the full axis beyond the dead zone, not NaN.
TEST_F(JoystickBinderTest, NoRangeGivesTheFullAxisBeyondTheDeadZone) {
    for (const float max : {12.0f, 5.0f}) {
        stick->maxMovement = max;
        ExpectNear(stick->AxisFor({10, 0}), {0, 0}, "inside");
        ExpectNear(stick->AxisFor({0, 40}), {0, 1}, "beyond");
        ExpectNear(stick->AxisFor({-12, 0}), {-1, 0}, "at the edge");
    }
}

// Floating: the ring comes to the press, hidden until the finger leaves the dead zone, and is
// dragged along beyond maxMoveDistance; the release hides it again without a return.
TEST_F(JoystickBinderTest, FloatingRingAppearsPastTheDeadZoneAndIsDragged) {
    ASSERT_EQ(stick->Joysticker(), Mode::Floating);
    Down(0, Press());
    ExpectNear(stick->bgItem->AnchoredPosition(), Press(), "ring at the press", 0.5f);
    EXPECT_FALSE(RingShown());
    Move(0, Press() + Vector2(10, 0));
    EXPECT_FALSE(RingShown());
    ExpectNear(stick->moveItem->AnchoredPosition(), {10, 0}, "knob follows at once", 0.05f);
    Move(0, Press() + Vector2(13, 0));
    EXPECT_TRUE(RingShown());
    const Vector2 ringBefore = stick->bgItem->AnchoredPosition();
    Move(0, Press() + Vector2(300, 0));
    ExpectNear(stick->moveItem->AnchoredPosition(), {90, 0}, "knob at its limit", 0.05f);
    ExpectNear(stick->bgItem->AnchoredPosition() - ringBefore, {210, 0}, "ring dragged", 0.05f);
    Up(0, Press() + Vector2(300, 0));
    EXPECT_FALSE(RingShown());
    EXPECT_FALSE(stick->Resuming());
}

// Fixed: the ring stays put and the offset counts from the knob's rest; FixedFloating: the
// ring comes to the press within its corners.
TEST_F(JoystickBinderTest, PlacementFollowsTheMode) {
    SetMode(Mode::Fixed);
    EXPECT_TRUE(RingShown());
    const Vector2 ring = stick->bgItem->AnchoredPosition();
    const Vector2 centre = RingCentre();
    Down(0, centre + Vector2(20, 5));
    ExpectNear(stick->bgItem->AnchoredPosition(), ring, "fixed ring", 0.05f);
    Move(0, centre + Vector2(51, 0));
    Frame();
    ExpectNear(manager->InputAxis(), {0.5f, 0}, "from the knob's rest");
    Up(0, centre + Vector2(51, 0));

    SetMode(Mode::FixedFloating);
    const Vector2 low = ring, high = stick->maxAnchoredPosition;
    ASSERT_LT(low.x, high.x);
    ASSERT_LT(low.y, high.y);
    // The ring's anchored position measures from the container's centre, as presses do.
    const Vector2 shift = ring - RingCentre();
    struct Row {
        const char* name;
        Vector2 press;  // in the ring's space
        Vector2 ring;
    };
    const Vector2 mid = (low + high) * 0.5f;
    const Row rows[] = {
        {"inside", mid, mid},
        {"beyond the upper corner", high + Vector2(60, 40), high},
        {"below the lower corner", low - Vector2(30, 50), low},
        {"x beyond, y inside", {high.x + 50, mid.y}, {high.x, mid.y}},
    };
    for (const Row& row : rows) {
        Down(0, row.press - shift);
        ExpectNear(stick->bgItem->AnchoredPosition(), row.ring, row.name, 0.5f);
        EXPECT_TRUE(manager->InputFlag()) << row.name;
        Up(0, row.press - shift);
        for (int i = 0; i < 10; ++i)
            Frame();
    }
}

// The axis is pushed every held frame; after the release the manager keeps the last one until
// a press pushes zero.
TEST_F(JoystickBinderTest, AxisIsPushedWhileHeldAndKeptAfterTheRelease) {
    Down(0, Press());
    Move(0, Press() + Vector2(51, 0));
    Frame();
    ExpectNear(manager->InputAxis(), {0.5f, 0}, "held");
    manager->SetInputAxis({0, 0});
    Frame();
    ExpectNear(manager->InputAxis(), {0.5f, 0}, "pushed again");
    Up(0, Press() + Vector2(51, 0));
    Frame();
    Frame();
    EXPECT_FALSE(manager->InputFlag());
    ExpectNear(manager->InputAxis(), {0.5f, 0}, "kept after the release");
    Down(0, Press());
    Frame();
    EXPECT_TRUE(manager->InputFlag());
    ExpectNear(manager->InputAxis(), {0, 0}, "a press pushes zero");
}

// A second finger's press takes the stick over; the first finger's drag and release are then
// ignored.
TEST_F(JoystickBinderTest, ASecondFingersPressTakesOverAndTheFirstIsIgnored) {
    const Vector2 other = Press() + Vector2(-120, 40);
    Down(0, Press());
    Move(0, Press() + Vector2(51, 0));
    Down(1, other);
    EXPECT_EQ(stick->CurrentFingerID(), 1);
    Move(0, Press() + Vector2(90, 0));
    Frame();
    ExpectNear(manager->InputAxis(), {0, 0}, "first finger's drag ignored");
    Up(0, Press() + Vector2(90, 0));
    Frame();
    EXPECT_TRUE(manager->InputFlag()) << "first finger's release ignored";
    Move(1, other + Vector2(0, 51));
    Frame();
    ExpectNear(manager->InputAxis(), {0, 0.5f}, "the new owner steers");
    Up(1, other + Vector2(0, 51));
    EXPECT_FALSE(manager->InputFlag());
}

// Fixed and FixedFloating knobs glide back over resumeTime; the floating one does not return.
TEST_F(JoystickBinderTest, KnobReturnsOverResumeTime) {
    for (const Mode mode : {Mode::Fixed, Mode::FixedFloating}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetMode(mode);
        const Vector2 rest = stick->moveItem->AnchoredPosition();
        const Vector2 centre = RingCentre();
        Down(0, centre);
        Move(0, centre + Vector2(60, 0));
        Up(0, centre + Vector2(60, 0));
        EXPECT_TRUE(stick->Resuming());
        const float away = (stick->moveItem->AnchoredPosition() - rest).Magnitude();
        EXPECT_GT(away, 1.0f);
        Frame(0.05);
        const float partway = (stick->moveItem->AnchoredPosition() - rest).Magnitude();
        EXPECT_LT(partway, away);
        EXPECT_GT(partway, 0.01f);
        Frame(0.05);
        Frame(0.06);
        ExpectNear(stick->moveItem->AnchoredPosition(), rest, "back at rest", 0.01f);
        EXPECT_FALSE(stick->Resuming());
    }
}

// Changing the layout while a finger is down drops the input.
TEST_F(JoystickBinderTest, ALayoutChangeCancelsTheInput) {
    Down(0, Press());
    Move(0, Press() + Vector2(51, 0));
    Frame();
    ASSERT_TRUE(manager->InputFlag());
    SetMode(Mode::Fixed);
    EXPECT_FALSE(manager->InputFlag());
    EXPECT_FALSE(stick->PointerDown());
    EXPECT_TRUE(RingShown());
}

// A stick destroyed while held lets go of all it is bound to: the train stops.
TEST_F(JoystickBinderTest, ADestroyedStickReleasesItsBindings) {
    Down(0, Press());
    Move(0, Press() + Vector2(51, 0));
    Frame();
    ASSERT_TRUE(manager->InputFlag());
    engine::Lifecycle::Destroy(stick->GetGameObject());
    Frame();
    EXPECT_FALSE(manager->InputFlag());
    ExpectNear(manager->InputAxis(), {0, 0}, "axis reset");
    manager->SetInputModel(Mode::Fixed);  // reaches no freed binder
    Frame();
}

}  // namespace
}  // namespace match::testing
