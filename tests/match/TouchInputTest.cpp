// Gestures from scripted touches: taps, double taps and swipes, the virtual buttons built on
// them, and the gesture list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "binding/BindingManager.h"
#include "engine/runtime/Lifecycle.h"
#include "match/input/GameInput.h"
#include "match/input/TouchInput.h"
#include "match/input/TouchInputDebug.h"

namespace match::testing {
namespace {

using engine::Vector2;
using Direction = TouchInput::SwipeDirection;
using Journal = std::vector<std::string>;

class TouchInputTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        touch = &engine::GameObject::Create("Touch").AddComponent<TouchInput>();
        Own(touch->OnTapScreen.Subscribe([this](engine::Vector3 p) {
            journal.push_back("TapScreen(" + std::to_string(int(p.x)) + "," +
                              std::to_string(int(p.y)) + ")");
        }));
        Own(touch->OnSingleTap.Subscribe([this] { journal.push_back("SingleTap"); }));
        Own(touch->OnDelayedSingleTap.Subscribe([this] { journal.push_back("DelayedSingleTap"); }));
        Own(touch->OnDoubleTap.Subscribe([this] { journal.push_back("DoubleTap"); }));
        Own(touch->OnSwipe.Subscribe(
            [this](Direction d) { journal.push_back("Swipe " + engine::EnumToString(d)); }));
    }
    void TearDown() override {
        subscriptions.clear();
        TouchFixture::TearDown();
    }
    void Own(engine::Subscription s) { subscriptions.push_back(std::move(s)); }

    // A touch that goes down at `from` and lifts at `to` one frame later; the lift comes
    // `lift` seconds after the previous frame.
    void Tap(Vector2 from, Vector2 to, double lift) {
        Down(0, from, lift - kFrame);
        Up(0, to);
    }

    TouchInput* touch = nullptr;
    Journal journal;
    std::vector<engine::Subscription> subscriptions;
};

// A short touch is a tap; a second lift within 0.3 s of the first is a double tap, a third
// quick one only a single tap, and a slow one starts over.
TEST_F(TouchInputTest, TapsCountByTheTimeBetweenLifts) {
    struct Row {
        double sinceLastLift;
        Journal events;
    };
    const Row rows[] = {
        {0.1, {"TapScreen(105,103)", "SingleTap", "DelayedSingleTap"}},  // the first tap
        {0.25, {"TapScreen(105,103)", "SingleTap", "DoubleTap"}},
        {0.25, {"TapScreen(105,103)", "SingleTap"}},
        {0.25, {"TapScreen(105,103)", "SingleTap", "DoubleTap"}},
        {0.35, {"TapScreen(105,103)", "SingleTap", "DelayedSingleTap"}},
        {1.0, {"TapScreen(105,103)", "SingleTap", "DelayedSingleTap"}},
    };
    int tap = 0;
    for (const Row& row : rows) {
        journal.clear();
        // Moved less than 0.1 inch (9.6 pixels at the assumed 96 dpi).
        Tap({100, 100}, {105, 103}, row.sinceLastLift);
        EXPECT_EQ(journal, row.events) << "tap " << tap;
        ++tap;
    }
}

// A swipe fires in the frame the finger has moved far enough, before the lift, in the
// direction of the largest weighted component; the lift then raises no tap. Short moves
// are taps. A screen reporting no dpi (or 1) is measured at 96.
TEST_F(TouchInputTest, SwipesFollowTheWeightedDirection) {
    struct Row {
        const char* name;
        float up, down, horizontal;
        float dpi;
        Vector2 delta;
        const char* swipe;  // nullptr: a tap
    };
    const Row rows[] = {
        {"up", 0, 0, 0, 0, {0, 100}, "Up"},
        {"down", 0, 0, 0, 0, {0, -100}, "Down"},
        {"left", 0, 0, 0, 0, {-100, 0}, "Left"},
        {"right", 0, 0, 0, 0, {100, 0}, "Right"},
        {"diagonal, larger x", 0, 0, 0, 0, {30, 20}, "Right"},
        {"diagonal, up weighted", 60, 0, 0, 0, {30, 20}, "Up"},
        {"diagonal, down weighted", 0, 50, 0, 0, {-30, -25}, "Down"},
        {"diagonal, both weighted", 0, 50, 40, 0, {-30, -25}, "Left"},
        {"tie between up and right", 0, 0, 0, 0, {20, 20}, "Up"},
        {"tie between down and left", 0, 0, 0, 0, {-20, -20}, "Down"},
        {"10 px at no dpi", 0, 0, 0, 0, {10, 0}, "Right"},
        {"9 px at no dpi", 0, 0, 0, 0, {9, 0}, nullptr},
        {"10 px at dpi 1", 0, 0, 0, 1, {0, 10}, "Up"},
        {"10 px at dpi 200", 0, 0, 0, 200, {0, 10}, nullptr},
        {"25 px at dpi 200", 0, 0, 0, 200, {0, 25}, "Up"},
    };
    const Vector2 from{300, 400};
    for (const Row& row : rows) {
        touch->swipeUpwardsWeight = row.up;
        touch->swipeDownwardsWeight = row.down;
        touch->swipeHorizontalWeight = row.horizontal;
        engine::Screen::SetDpi(row.dpi);
        journal.clear();
        Down(0, from, 1.0);
        Move(0, from + row.delta);
        const Journal moved = journal;
        Up(0, from + row.delta);
        if (row.swipe) {
            EXPECT_EQ(moved, Journal{std::string("Swipe ") + row.swipe}) << row.name;
            EXPECT_EQ(journal, moved) << row.name << ": no tap after a swipe";
        } else {
            EXPECT_TRUE(moved.empty()) << row.name;
            ASSERT_FALSE(journal.empty()) << row.name;
            EXPECT_EQ(journal[1], "SingleTap") << row.name;
        }
    }
}

// One swipe per gesture however far the finger goes on; turning input off drops the open
// gesture, so a move after it is turned on again is nothing.
TEST_F(TouchInputTest, OneSwipePerGestureAndNoneWhileInputIsOff) {
    Down(0, {300, 400});
    Move(0, {300, 500});
    Move(0, {100, 500});
    Up(0, {100, 500});
    EXPECT_EQ(journal, Journal{"Swipe Up"});

    journal.clear();
    Down(0, {300, 400});
    touch->SetAcceptInput(false);
    Move(0, {300, 420});
    EXPECT_FALSE(touch->currentSwipe.has_value());
    touch->SetAcceptInput(true);
    Move(0, {300, 600});
    Up(0, {300, 600});
    EXPECT_TRUE(journal.empty());
}

// ---- Virtual buttons ----

using Button = GameInput::VirtualButton;

class GameInputTest : public TouchInputTest {
protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        engine::GameObject& object = engine::GameObject::Create("GameInput");
        object.SetActive(false);
        game = &object.AddComponent<GameInput>();
        game->touchInput = touch;
        game->enableInput = true;
        using Axis = GameInput::AxisInput;
        using Swipe = GameInput::SwipeInput;
        game->inputConfigs = {
            {Button::Left, Axis::Negative, "Horizontal", Swipe::SwipeLeft},
            {Button::Right, Axis::Positive, "Horizontal", Swipe::SwipeRight},
            {Button::Bomb, Axis::Button, "Jump", Swipe::DoubleTap},
            {Button::SingleTap, Axis::None, "", Swipe::SingleTap},
            {Button::Up, Axis::None, "", Swipe::SwipeUp},
        };
        object.SetActive(true);
        probe = &engine::GameObject::Create("Probe").AddComponent<LateProbe>();
        probe->onLate = [this] {
            std::string down;
            for (const Button b :
                 {Button::Left, Button::Right, Button::Up, Button::Bomb, Button::SingleTap})
                if (game->IsButtonDown(b))
                    down += (down.empty() ? "" : " ") + engine::EnumToString(b);
            frames.push_back(down);
        };
    }

    GameInput* game = nullptr;
    LateProbe* probe = nullptr;
    Journal frames;  // per frame, the buttons that went down
};

// A held key or button is down only in its first frame; a gesture flag only in the frame
// of the gesture; nothing while input is disabled.
TEST_F(GameInputTest, ButtonsGoDownOnceForEachPressAndGesture) {
    using engine::KeyCode;
    input->Frame(0).KeyDown(KeyCode::A);
    input->Frame(2).KeyUp(KeyCode::A).KeyDown(KeyCode::D);
    input->Frame(3).KeyDown(KeyCode::Space);
    input->Frame(4).KeyUp(KeyCode::D).KeyUp(KeyCode::Space);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(frames, (Journal{"Left", "", "Right", "Bomb", "", ""}));

    frames.clear();
    Down(0, {300, 400}, 1.0);
    Move(0, {300, 500});  // swipe up
    Up(0, {300, 500});
    Frame();
    EXPECT_EQ(frames, (Journal{"", "Up", "", ""}));

    frames.clear();
    Tap({100, 100}, {100, 100}, 1.0);
    Tap({100, 100}, {100, 100}, 0.2);
    Frame();
    EXPECT_EQ(frames, (Journal{"", "SingleTap", "", "Bomb SingleTap", ""}));

    frames.clear();
    game->SetEnableInput(false);
    input->Frame(0).KeyDown(KeyCode::A);
    Frame();
    Down(0, {300, 400}, 1.0);
    Move(0, {300, 500});
    EXPECT_EQ(frames, (Journal{"", "", ""}));
    EXPECT_EQ(game->currentButtonState, Button::None);
}

// SetButton changes a flag set only while input is enabled.
TEST_F(GameInputTest, SetButtonNeedsInputEnabled) {
    Button state = Button::Left;
    game->SetButton(Button::Skill, true, state);
    EXPECT_EQ(state, Button::Left | Button::Skill);
    game->SetButton(Button::Left, false, state);
    EXPECT_EQ(state, Button::Skill);
    game->SetEnableInput(false);
    game->SetButton(Button::Skill, false, state);
    EXPECT_EQ(state, Button::Skill);
}

// A direction outside the enumeration is logged and sets nothing.
TEST_F(GameInputTest, AnUnknownSwipeDirectionIsLogged) {
    probe->onLate = [this] {
        touch->OnSwipe.Raise(static_cast<Direction>(7));
        frames.push_back(engine::EnumToString(game->currentSwipeState));
    };
    Frame();
    EXPECT_TRUE(Logged(engine::LogType::Error, "Unhandled swipe direction 7"));
    EXPECT_EQ(frames, Journal{"None"});
}

// The instance goes with the disabled component; a destroyed one leaves no handler on a
// live reader, and one outliving its reader is destroyed safely.
TEST_F(GameInputTest, DestructionLeavesNoHandlerBehind) {
    probe->onLate = nullptr;
    EXPECT_EQ(GameInput::Instance(), game);
    const std::size_t swipeHandlers = touch->OnSwipe.Count();
    engine::Lifecycle::DestroyImmediate(game->GetGameObject());
    EXPECT_EQ(touch->OnSwipe.Count(), swipeHandlers - 1);
    EXPECT_EQ(touch->OnSingleTap.Count(), 1u);
    EXPECT_EQ(touch->OnDoubleTap.Count(), 1u);
    EXPECT_EQ(GameInput::Instance(), nullptr);
    EXPECT_TRUE(Logged(engine::LogType::Info, "Can not find GameInput instance"));

    engine::GameObject& other = engine::GameObject::Create("Other");
    other.SetActive(false);
    auto& second = other.AddComponent<GameInput>();
    second.touchInput = touch;
    other.SetActive(true);
    engine::Lifecycle::DestroyImmediate(touch->GetGameObject());
    engine::Lifecycle::DestroyImmediate(other);
    Frame();
}

// ---- The gesture list ----

class TouchInputDebugTest : public TouchInputTest {
protected:
    void SetUp() override {
        TouchInputTest::SetUp();
        binding::BindingManager::ResetForTests();
        list = &touch->GetGameObject().AddComponent<TouchInputDebug>();
        Frame();  // its first frame
    }
    void TearDown() override {
        binding::BindingManager::ResetForTests();
        TouchInputTest::TearDown();
    }
    TouchInputDebug* list = nullptr;
};

// Each gesture adds an entry, logged; the newest eight are shown joined with ", ".
TEST_F(TouchInputDebugTest, ListsTheNewestEightGestures) {
    EXPECT_EQ(
        binding::BindingManager::Instance().GetSource("TouchInputDebug").As<TouchInputDebug>(),
        list);
    Tap({12.34f, 56.78f}, {12.34f, 56.78f}, 1.0);
    EXPECT_EQ(list->Instructions(), "pos:(12.3, 56.8, 0.0), SingleTap");
    EXPECT_TRUE(Logged(engine::LogType::Info, "pos:(12.3, 56.8, 0.0)"));
    Tap({12.34f, 56.78f}, {12.34f, 56.78f}, 0.2);
    for (const Direction d : {Direction::Up, Direction::Down, Direction::Left})
        touch->OnSwipe.Raise(d);
    EXPECT_EQ(list->instructionList.size(), 8u);
    EXPECT_EQ(list->Instructions(),
              "pos:(12.3, 56.8, 0.0), SingleTap, pos:(12.3, 56.8, 0.0), SingleTap, DoubleTap, "
              "Up, Down, Left");
    touch->OnSwipe.Raise(Direction::Right);
    touch->OnSingleTap.Raise();
    EXPECT_EQ(list->Instructions(),
              "pos:(12.3, 56.8, 0.0), SingleTap, DoubleTap, Up, Down, Left, Right, SingleTap")
        << "the oldest two dropped";
    EXPECT_TRUE(Logged(engine::LogType::Info, "Right"));
}

// Destroyed, it leaves the reader's events and the source name.
TEST_F(TouchInputDebugTest, DestroyedItLeavesNoSubscription) {
    const std::size_t taps = touch->OnTapScreen.Count();
    engine::Lifecycle::DestroyImmediate(*list);
    EXPECT_EQ(touch->OnTapScreen.Count(), taps - 1);
    EXPECT_EQ(touch->OnSwipe.Count(), 1u);
    EXPECT_EQ(touch->OnSingleTap.Count(), 1u);
    EXPECT_EQ(touch->OnDoubleTap.Count(), 1u);
    EXPECT_FALSE(binding::BindingManager::Instance().GetSource("TouchInputDebug"));
    Tap({100, 100}, {100, 100}, 1.0);
    EXPECT_EQ(journal.size(), 3u);
}

// Without a reader on its object it says so, and still publishes its (empty) list.
TEST_F(TouchInputDebugTest, WithoutAReaderItLogsAnError) {
    binding::BindingManager::ResetForTests();
    auto& alone = engine::GameObject::Create("Alone").AddComponent<TouchInputDebug>();
    Frame();
    EXPECT_TRUE(Logged(engine::LogType::Error, "TouchInputDebug needs a TouchInput on its object"));
    EXPECT_EQ(
        binding::BindingManager::Instance().GetSource("TouchInputDebug").As<TouchInputDebug>(),
        &alone);
    Tap({100, 100}, {100, 100}, 1.0);
    EXPECT_EQ(alone.Instructions(), "");
}

}  // namespace
}  // namespace match::testing
