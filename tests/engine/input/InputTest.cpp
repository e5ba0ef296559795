/*
 * Feeds scripted keys, touches and mouse events into Input and checks what game code reads in each
 * frame. Frame(n) on the script chooses when the following events arrive, counted from the next
 * engine frame, so 0 means the coming one even late in a test. The fixture's Frame() then runs one
 * engine frame. Down and up states last a single frame, so tests read them right after the frame
 * they expect them in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;
using namespace engine::testing;

namespace {

class InputTest : public EngineFixture {
protected:
    // May be called repeatedly within a test: events scheduled through earlier calls stay in
    // place. After an engine reset, it installs a source again.
    ScriptedInput& script() { return Input::UseScriptedInput(); }
};

TEST_F(InputTest, ScriptedTouchGoesThroughItsPhasesAcrossFrames) {
    script().Frame(0).TouchDown(3, {100, 200});
    script().Frame(1).TouchMove(3, {130, 240});
    // Frame 2: no event, the finger stands still.
    script().Frame(3).TouchUp(3, {140, 240});

    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // The delta is measured from the previous position, so the move gives (130 - 100, 240 - 200) =
    // (30, 40). A still finger reports zero, and the lifted one is still listed for its last
    // frame.
    const Expected frames[] = {
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Moved, {130, 240}, {30, 40}},
        {TouchPhase::Stationary, {130, 240}, {0, 0}},
        {TouchPhase::Ended, {140, 240}, {10, 0}},
    };
    for (const Expected& e : frames) {
        Frame(0.1);
        ASSERT_EQ(Input::TouchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        EXPECT_EQ(t.rawPosition, Vector2(100, 200));  // where it first touched
    }
    // Frame 2 had no event, so the time since the last change covers two frames of 0.1 s. The
    // ended touch disappears one frame later.
    EXPECT_NEAR(Input::GetTouch(0).deltaTime, 0.2f, 1e-4f);  // moved two frames earlier
    Frame(0.1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, AQuickTapStillShowsDownForOneFrameAndUpTheNext) {
    // Both events fall in one frame. The release is held back a frame, or code polling once per
    // frame would miss the press.
    script().Frame(0).TouchDown(0, {10, 10}).TouchUp(0, {10, 10});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the first touch acts as the mouse
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SecondQuickTapAtThePlaceCountsTwoAndFingersKeepDownOrder) {
    script().Tap(0, {50, 50}, 0);
    // The second tap is only (5, 2) away from the first and two frames later, so it counts as a
    // double tap. Finger 1 lands in the same frame but far off, so its count starts at 1.
    script().Tap(0, {55, 52}, 2);
    script().Frame(2).TouchDown(1, {400, 400});
    Frame(0.1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frame(0.1);
    Frame(0.1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 1);  // too far from the earlier taps
    // The mouse position follows finger 0, the first touch, not the finger that went down last.
    EXPECT_EQ(Input::MousePosition(), Vector3(55, 52, 0));
}

TEST_F(InputTest, KeysAreDownHeldAndUpInTheirFrames) {
    script().Frame(0).KeyDown(KeyCode::A);
    script().Frame(2).KeyUp(KeyCode::A);
    struct Expected {
        bool down, held, up;
    };
    // The held state is already false in the release frame, so held and up are never true together
    // here.
    const Expected frames[] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const Expected& e : frames) {
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::A), e.down);
        EXPECT_EQ(Input::GetKey(KeyCode::A), e.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::A), e.up);
    }
}

TEST_F(InputTest, EscapeIsTheBackKeyAndItsReleaseIsSeenInUpdate) {
    int releasesSeen = 0;
    auto& watcher = GameObject::Create("Watcher").AddComponent<Recorder>();
    // Counting inside an update shows that key state is ready before components run, and that one
    // release is seen exactly once.
    watcher.onUpdate = [&] {
        if (Input::GetKeyUp(KeyCode::Escape))
            ++releasesSeen;
    };
    // Pressed and released within one frame: the release waits for the next frame.
    script().Frame(0).KeyDown(KeyCode::Escape).KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(releasesSeen, 0);
    Frame();
    EXPECT_EQ(releasesSeen, 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_EQ(releasesSeen, 1);
}

TEST_F(InputTest, PointerEventsListTouchesByFingerAndTheMouseAsMinusOne) {
    // The touch and the mouse act in the same frames, which also fixes their order in the list:
    // the touch comes first.
    script().Frame(0).TouchDown(2, {10, 20}).MouseDown(0, {300, 300});
    script().Frame(1).TouchMove(2, {15, 20}).MouseMove({310, 300});
    script().Frame(2).TouchCancel(2, {15, 20}).MouseUp(0, {310, 300});

    Frame();
    const auto& down = Input::PointerEvents();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].pointerId, 2);
    EXPECT_EQ(down[0].phase, PointerPhase::Down);
    EXPECT_EQ(down[1].pointerId, PointerEvent::MousePointerId);
    EXPECT_EQ(down[1].position, Vector2(300, 300));

    Frame();
    // The list covers one frame only, so it is fetched again after each Frame(). The touch moved
    // from x 10 to 15, giving a delta of (5, 0).
    const auto& move = Input::PointerEvents();
    ASSERT_EQ(move.size(), 2u);
    EXPECT_EQ(move[0].phase, PointerPhase::Move);
    EXPECT_EQ(move[0].delta, Vector2(5, 0));
    EXPECT_EQ(move[1].pointerId, PointerEvent::MousePointerId);
    EXPECT_TRUE(move[1].pressed);  // a drag, not a hover

    Frame();
    const auto& up = Input::PointerEvents();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0].phase, PointerPhase::Up);
    // A cancelled touch still ends with an Up, so a press can be let go. The flag tells it apart
    // from a real release, such as the mouse's.
    EXPECT_TRUE(up[0].canceled);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(up[1].phase, PointerPhase::Up);
    EXPECT_FALSE(up[1].canceled);

    Frame();
    EXPECT_TRUE(Input::PointerEvents().empty());  // nothing happened this frame
}

TEST_F(InputTest, KeyAxesMoveTowardTheirRawValue) {
    script().Frame(0).KeyDown(KeyCode::RightArrow);
    Frame(0.1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);  // sensitivity 3 per second
    EXPECT_TRUE(Input::GetButton("Horizontal"));
    // At 3 per second a full second would take the value to 3.3, so it stops at the raw value 1.
    Frame(1.0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    script().Frame(0).KeyUp(KeyCode::RightArrow).KeyDown(KeyCode::A);
    // Without the snap, the value would only fall from 1 to 0.7. Starting again from 0, it reaches
    // -0.3.
    Frame(0.1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // snaps through 0
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    // Two reads of the same unknown name log one error, so polling it every frame would not flood
    // the log.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Throttle"));
    EXPECT_EQ(log_.Count(LogType::Error), 1u);

    InputAxis throttle;
    throttle.name = "Throttle";
    throttle.positive = KeyCode::T;
    // Once added, the name works as a button through its positive key, although it was reported as
    // unknown before.
    Input::AddAxis(throttle);
    script().Frame(0).KeyDown(KeyCode::T);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Throttle"));
}

TEST_F(InputTest, NothingIsPressedWithoutASourceAndAResetForgetsEverything) {
    EXPECT_EQ(Input::Acceleration(), Vector3::Zero());
    script().Frame(0).KeyDown(KeyCode::Space).TouchDown(0, {1, 1});
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    // The reset drops the source as well as the held keys, so the next frame has nothing to read
    // until a script is installed again.
    Engine::Reset();
    EXPECT_EQ(Input::Source(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::AnyKey());

    // The fresh state follows the new engine's frames.
    script().Frame(0).KeyDown(KeyCode::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAnError) {
    // The result is a default touch whose finger id, 0, is also a valid finger. Callers have to
    // check TouchCount() first, since the value alone doesn't show the failure.
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(log_.Contains(LogType::Error, "out of range"));
}

}  // namespace
