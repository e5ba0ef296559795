/*
 * Runs the UI's animation components through simulated frames and reads the outcome back from
 * animators, transforms, texts and the captured log. Each test builds its objects, fills in the
 * component fields, moves time with Frame(seconds) and then compares. Where a component must find
 * its fields ready on waking, its object stays inactive until they are set. The failure cases
 * leave a reference empty and expect a logged message naming the field, with nothing moved and no
 * callback run. log_ gathers messages over a whole test, so loops that check it per row clear it
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "FxFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/animation/AnimationEventAction.h"
#include "ui/animation/AnimationEventCodeAction.h"
#include "ui/animation/AnimatorStateSwitcher.h"
#include "ui/animation/MarlixExtansion.h"
#include "ui/animation/MoveAnim.h"
#include "ui/animation/TweenFragment.h"

namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

// Counts the messages it is sent.
class PingReceiver : public engine::Component {
public:
    // Reached by name through the binding made in SetUp, so the count tells a delivered message
    // from a dropped one.
    void Ping() { ++pings; }
    int pings = 0;
};

class AnimationEventTest : public fxtest::FxFixture {
protected:
    void SetUp() override {
        FxFixture::SetUp();
        // SetUp runs before every test but the registry entry is needed once per process. The
        // function-local static runs the lambda the first time only, and the cast to void keeps
        // the otherwise unread flag from raising a warning.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<PingReceiver>("FxTestPingReceiver")
                .Method("Ping", &PingReceiver::Ping);
            return true;
        }();
        (void)registered;
    }

    static double Now() { return engine::Time::TimeSinceStart(); }
};

TEST_F(AnimationEventTest, SwitcherFiresEveryIntervalOfScaledTime) {
    // Each firing flips the animator between A and B.
    UseOwnAssets();
    // The same trigger leads from A to B and from B to A. With a duration of 0 there is no blend,
    // so the state name shows the flip in the frame of the firing.
    WriteAsset("Animations/Fidget.json", R"({"type": "AnimatorController",
        "parameters": [{"name": "Fidget", "type": "Trigger"}],
        "states": [
          {"name": "A", "transitions": [{"to": "B", "duration": 0,
                                        "conditions": [{"parameter": "Fidget"}]}]},
          {"name": "B", "transitions": [{"to": "A", "duration": 0,
                                        "conditions": [{"parameter": "Fidget"}]}]}]})");
    // The second pass stops scaled time. The switcher must then never fire, however many frames go
    // by.
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        GameObject& object = GameObject::Create("Fidgeter");
        object.SetActive(false);
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(
            engine::Assets::Load<engine::AnimatorController>("Animations/Fidget"));
        auto& switcher = object.AddComponent<ui::AnimatorStateSwitcher>();
        switcher.animator = &animator;
        // Equal bounds leave only one possible interval, which makes the firing frames
        // predictable; CurrentDuring() confirms it below.
        switcher.during = {2, 2};
        switcher.stateTrigger = "Fidget";
        object.SetActive(true);

        // Frames of 0.25 s: the first frame is frame 1, so 2 s later is frame 9, then 17.
        std::string states;
        // Samples the frame before and the frame of each expected firing. Counted from frame 1,
        // frame 8 is at 1.75 s, frame 9 at 2 s, frame 16 at 3.75 s and frame 17 at 4 s, which
        // gives A, B, B, A. Steps of 0.25 add up without rounding in binary, so a firing cannot
        // slip by a frame.
        for (int frame = 1; frame <= 17; ++frame) {
            Frame(0.25);
            if (frame == 8 || frame == 9 || frame == 16 || frame == 17)
                states += animator.CurrentStateName();
        }
        EXPECT_EQ(switcher.CurrentDuring(), 2);
        EXPECT_EQ(states, scale > 0 ? "ABBA" : "AAAA");
        engine::Lifecycle::DestroyImmediate(object);
    }
}

TEST_F(AnimationEventTest, MoveAnimTakesThreeTenthsOfASecondPerMarker) {
    struct Row {
        int children, markers;
        double seconds;
        bool error;
    };
    // The time is 0.3 s for each child that has a marker: min(3, 3) and min(4, 3) give 0.9 s,
    // min(2, 3) gives 0.6 s. A surplus child costs nothing and is no error, but a surplus marker
    // is logged.
    for (const Row row : {Row{3, 3, 0.9, false}, Row{4, 3, 0.9, false}, Row{2, 3, 0.6, true}}) {
        SCOPED_TRACE(testing::Message() << row.children << " children, " << row.markers);
        log_.Clear();
        GameObject& marks = GameObject::Create("Marks");
        for (int i = 0; i < row.markers; ++i) {
            GameObject& mark = GameObject::Create("Mark");
            mark.GetTransform().SetParent(&marks.GetTransform(), false);
            // Markers stand at x = 10, 20 and 30, so each child's final place tells which marker
            // it went to.
            mark.GetTransform().SetLocalPosition({10.0f * (i + 1), 0, 0});
        }
        GameObject& mover = GameObject::Create("Mover");
        for (int i = 0; i < row.children; ++i)
            GameObject::Create("Item").GetTransform().SetParent(&mover.GetTransform(), false);
        auto& anim = mover.AddComponent<ui::MoveAnim>();
        anim.markGroup = &marks;

        const double start = Now();
        // A negative value means the callback has not run. The loop stops once it has, or after 30
        // frames (1.5 s); in the latter case the difference below is negative and the lower bound
        // fails.
        double done = -1;
        anim.play([&] { done = Now(); });
        for (int i = 0; i < 30 && done < 0; ++i)
            Frame(0.05);
        // The end is only noticed on a frame, so it may come up to one step of 0.05 s late. For
        // 0.9 s the accepted span is 0.9 to 0.95 s, widened by 1e-4 for rounding.
        EXPECT_GE(done - start, row.seconds - 1e-4);
        EXPECT_LE(done - start, row.seconds + 0.05 + 1e-4);
        const engine::Transform& items = mover.GetTransform();
        for (int i = 0; i < std::min(row.children, row.markers); ++i)
            EXPECT_NEAR(items.GetChild(i)->LocalPosition().x, 10.0f * (i + 1), 1e-4f);
        EXPECT_EQ(Logged(LogType::Error, "2 children for 3 markers"), row.error);
        engine::Lifecycle::DestroyImmediate(mover);
        engine::Lifecycle::DestroyImmediate(marks);
    }
}

TEST_F(AnimationEventTest, MoveAnimWithoutMarkersNamesTheFieldAndNeverCallsBack) {
    auto& anim = GameObject::Create("Mover").AddComponent<ui::MoveAnim>();
    bool called = false;
    // The invalid tween is the caller's only direct sign that nothing was started, since code
    // waiting for the callback would wait for ever.
    EXPECT_FALSE(anim.play([&] { called = true; }).IsValid());
    Frame();
    EXPECT_FALSE(called);
    EXPECT_TRUE(Logged(LogType::Error, "MoveAnim.markGroup"));
}

TEST_F(AnimationEventTest, CodeActionNeedsAReceiver) {
    GameObject& target = GameObject::Create("Target");
    auto& receiver = target.AddComponent<PingReceiver>();
    auto& action = GameObject::Create("Clip").AddComponent<ui::AnimationEventCodeAction>();
    action.AnimationCodeFunction("Ping");
    EXPECT_TRUE(Logged(LogType::Error, "AnimationEventCodeAction.codeObject is not set"));
    action.codeObject = &target;
    action.AnimationCodeFunction("Ping");
    EXPECT_EQ(receiver.pings, 1);
    // A name the target does not know is logged and must not reach Ping instead, so the count
    // stays at 1.
    action.AnimationCodeFunction("Pong");
    EXPECT_TRUE(Logged(LogType::Error, "SendMessage Pong has no receiver!"));
    EXPECT_EQ(receiver.pings, 1);
}

TEST_F(AnimationEventTest, EventActionPlaysTheEffectsOfItsKey) {
    // Neither playing on waking nor active, so an effect found playing later can only have been
    // switched on and started by PlayEffect.
    auto effect = [](const std::string& name) -> engine::ParticleSystem& {
        GameObject& object = GameObject::Create(name);
        auto& fx = object.AddComponent<engine::ParticleSystem>();
        fx.main.playOnAwake = false;
        object.SetActive(false);
        return fx;
    };
    engine::ParticleSystem& sparks = effect("Sparks");
    engine::ParticleSystem& smoke = effect("Smoke");
    GameObject& object = GameObject::Create("Animated");
    object.SetActive(false);
    auto& action = object.AddComponent<ui::AnimationEventAction>();
    // The first entry holds an empty slot behind a valid effect. The third repeats "hit" with the
    // other effect, so if it replaced or joined the first, smoke would start on "hit".
    action.configs = {
        {"hit", "", {&sparks, nullptr}}, {"win", "Win", {&smoke}}, {"hit", "", {&smoke}}};
    object.SetActive(true);
    Frame();
    // The repeated key stops the lookup there (logged); the keys before it work.
    EXPECT_TRUE(Logged(LogType::Exception, "same key"));

    action.PlayEffect("hit");
    EXPECT_TRUE(sparks.GetGameObject().ActiveSelf());
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_FALSE(smoke.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Logged(LogType::Error, "AnimationEventAction.configs[0].fxs[1]"));

    action.PlayEffect("win");  // no audio manager in this scene: the effect alone
    EXPECT_TRUE(smoke.IsPlaying());
    // With the log emptied, the last check proves that an unknown key is passed over silently.
    log_.Clear();
    action.PlayEffect("missing");
    EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(AnimationEventTest, FragmentWithoutALerpTimeJumpsToItsTarget) {
    GameObject& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({4, 0, 0});
    // Zero and negative times must not be divided by or waited for: the shard lands on x = 4 in
    // the first frame. The long time is the counter-check; moving evenly it would cover only 4 x
    // 0.5 / 100 = 0.02 in half a second.
    for (const float lerpTime : {0.0f, -1.0f, 100.0f}) {
        SCOPED_TRACE(lerpTime);
        GameObject& shard = GameObject::Create("Shard");
        auto& fragment = shard.AddComponent<ui::TweenFragment>();
        fragment.TargetPos = &target;
        fragment.LerpTime = lerpTime;
        Frame(0.25);
        const float x = shard.GetTransform().Position().x;
        if (lerpTime > 0) {
            EXPECT_GE(x, 0);
            EXPECT_LT(x, 0.1f);  // at most 0.5 s of 100 s
        } else {
            EXPECT_EQ(x, 4);
        }
        engine::Lifecycle::DestroyImmediate(shard);
    }
}

TEST_F(AnimationEventTest, NumGrowthCountsFromTheShownNumberOrFromZero) {
    struct Row {
        const char* shown;
        bool warned;
    };
    // An empty text counts as unreadable just like "abc". Both start from 0 with a warning, and
    // all three rows must still end on 50.
    for (const Row row : {Row{"12", false}, Row{"abc", true}, Row{"", true}}) {
        SCOPED_TRACE(row.shown);
        log_.Clear();
        auto& text = GameObject::CreateUI("Count").AddComponent<engine::Text>();
        text.SetText(row.shown);
        engine::Tween tween = Vorrel::MarlixExtansion::NumGrowth(&text, 50, 0.5f);
        EXPECT_TRUE(tween.IsValid());
        EXPECT_EQ(Logged(LogType::Warning, "is no integer, counting from 0"), row.warned);
        // Four frames make 0.8 s, past the 0.5 s of the tween, so the text shows the final number.
        for (int i = 0; i < 4; ++i)
            Frame(0.2);
        EXPECT_EQ(text.GetText(), "50");
    }
    // Without a text there is nothing to count in and the tween is invalid. The overload taking
    // two numbers needs no text.
    EXPECT_FALSE(Vorrel::MarlixExtansion::NumGrowth(nullptr, 5, 1).IsValid());
    EXPECT_TRUE(Vorrel::MarlixExtansion::NumGrowth(7, 9, 0.1f).IsValid());
}

TEST_F(AnimationEventTest, PerFrameComponentsWithoutTheirTargetSaySoOnceAndStayPut) {
    GameObject& object = GameObject::Create("Bare");
    object.GetTransform().SetPosition({1, 2, 3});
    object.AddComponent<ui::AnimatorStateSwitcher>().during = {0, 0};
    object.AddComponent<ui::TweenFragment>();
    Frame(0.25);
    Frame(0.25);
    // Two components over two frames give two errors, one for each component; reporting on every
    // frame would give four.
    EXPECT_EQ(log_.Count(LogType::Error), 2u);
    EXPECT_TRUE(Logged(LogType::Error, "AnimatorStateSwitcher.animator"));
    EXPECT_TRUE(Logged(LogType::Error, "TweenFragment.TargetPos"));
    EXPECT_EQ(object.GetTransform().Position().y, 2);
}

}  // namespace
