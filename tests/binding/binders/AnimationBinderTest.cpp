/*
 * Exercises binders that drive animators, skeletons and particle effects from a bound model. Tests
 * fill in a binder's fields, run Frame() so that it starts and binds, then change the model and
 * look at the engine component or the log. Time is advanced explicitly, and the steps are chosen
 * against the lengths in the JSON assets and the binder's delay, so changing either side shifts
 * which events have fired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BinderFixture.h"
#include "binding/animation/AnimatorEventBinder.h"
#include "binding/animation/AnimatorRollBackBinder.h"
#include "binding/animation/ParticlePlayBinder.h"
#include "binding/animation/SkeletonBinder.h"
#include "binding/commands/RelayCommand.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/assets/Assets.h"

using namespace binding;

namespace {

class AnimationBinderTest : public bindertest::BinderFixture {
protected:
    void SetUp() override {
        // The base goes first because the lines below use its asset writer and its model_.
        BinderFixture::SetUp();
        WriteAsset("Animations/Wave.json", R"({"type": "AnimationClip", "length": 3})");
        WriteAsset("Animations/Waver.json", R"({"type": "AnimatorController",
            "clips": ["Animations/Wave"], "states": [{"name": "Wave", "clip": "Wave"}]})");
        WriteAsset("Skeletons/Hero.json", R"({"type": "SkeletonData",
            "animations": [{"name": "Run", "duration": 0.5}, {"name": "Jump", "duration": 0.5}]})");
        // The lambdas read runs_ and allowed_ through this, so a test can withdraw permission
        // after the command has been handed to the model.
        model_->SetCommand(
            std::make_shared<RelayCommand>([this] { ++runs_; }, [this] { return allowed_; }));
    }

    engine::Animator& MakeAnimator(engine::GameObject& go) {
        auto& animator = go.AddComponent<engine::Animator>();
        animator.SetController(
            engine::Assets::Load<engine::AnimatorController>("Animations/Waver"));
        return animator;
    }

    // Works for both event binders because they share these field names; time is passed through
    // unaltered, which lets a test hand in values outside the clip.
    template <class B>
    B& AddEventBinder(engine::GameObject& go, float time) {
        auto& binder = go.AddComponent<B>();
        binder.name = "Wave";
        binder.time = time;
        binder.commandPath = "Command";
        return binder;
    }

    int runs_ = 0;
    bool allowed_ = true;
};

// The clip lasts 3 s, so the requested 5 is cut to 3, while the Ex binder's 0 is raised to 1. The
// Ex event is listed first although its binder was added second, and the different method names
// keep the two handlers apart on the shared animator.
TEST_F(AnimationBinderTest, EventTimesAreClampedAndBothBindersShareOneAnimator) {
    auto& go = Child("Hand");
    auto& animator = MakeAnimator(go);
    AddEventBinder<AnimatorEventBinder>(go, 5);
    AddEventBinder<AnimatorEventBinderEx>(go, 0);
    Frame();
    const auto& events = animator.FindClip("Wave")->Events();
    // Ends the test if an event is missing, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].time, 1);
    EXPECT_EQ(events[0].method, "OnClipEventHandleEx");
    EXPECT_EQ(events[1].time, 3);
    EXPECT_EQ(events[1].method, "OnClipEventHandle");

    animator.Update(1.5f);
    EXPECT_EQ(runs_, 1);  // the Ex event at 1 s, its command once
    allowed_ = false;
    // The clock moves from 1.5 s to 3.1 s and passes the event at 3 s. The command's permission is
    // asked at that moment, so runs_ stays at 1.
    animator.Update(1.6f);
    EXPECT_EQ(runs_, 1);  // the event at the end ran, but the command may not execute
}

TEST_F(AnimationBinderTest, RollBackReversesTheSpeedReadOnTheFirstFrame) {
    auto& go = Child("Door");
    auto& animator = MakeAnimator(go);
    // Set before the first frame, because that is when the binder reads the speed it will reverse.
    // After true, false, true the result is -2, with the size of the speed unchanged.
    animator.SetSpeed(2);
    go.AddComponent<AnimatorRollBackBinder>().path = "Open";
    Frame();
    for (bool value : {true, false, true})
        model_->SetOpen(value);
    EXPECT_EQ(animator.Speed(), -2);
}

TEST_F(AnimationBinderTest, SpineBinderPlaysTheNameAndAReplacedCallbackRunsNoMore) {
    auto& go = Child("Hero");
    auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(engine::Assets::Load<engine::SkeletonData>("Skeletons/Hero"));
    auto& binder = go.AddComponent<SpineAnimationBinder>();
    // Both fields name model properties rather than an animation or a function: the value of
    // Label, here Run, is what gets played.
    binder.animationName = "Label";
    binder.completeCB = "OnDone";
    int first = 0;
    int second = 0;
    model_->SetOnDone([&](engine::TrackEntry&) { ++first; });
    model_->SetLabel("Run");
    Frame();
    EXPECT_EQ(skeleton.AnimationName(), "Run");
    // Two steps of 0.3 s make 0.6 s, just past the 0.5 s animation, so it completes exactly once.
    Frame(0.3);
    Frame(0.3);
    EXPECT_EQ(first, 1);
    // Swapped before Jump starts. If the earlier callback were still attached, Jump's completion
    // would raise first to 2.
    model_->SetOnDone([&](engine::TrackEntry&) { ++second; });
    model_->SetLabel("Jump");
    Frame(0.3);
    Frame(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    auto& valid = go.AddComponent<SkeletonBinder>();
    valid.path = "Open";
    Frame();
    EXPECT_FALSE(skeleton.Valid());
    // An object without a skeleton is reported through the log under its own name, not by an
    // exception.
    Child("Bare").AddComponent<SkeletonBinder>().path = "Open";
    Frame();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Bare,not exist SkeletonAnimation"));
}

class ParticlePlayBinderTest : public bindertest::BinderFixture {
protected:
    // Without an effect fx_ stays null and the binder receives a reference to nothing. The closing
    // Frame() binds the trigger, so tests can fire it at once.
    ParticlePlayBinder& MakeBinder(bool withFx = true) {
        auto& go = Child("Reward");
        if (withFx) {
            auto& fxObject = Child("Sparkle");
            fx_ = &fxObject.AddComponent<engine::ParticleSystem>();
            // Together with the Stop below, this makes sure the effect is idle and empty, so that
            // IsPlaying can later turn true only through the binder.
            fx_->main.playOnAwake = false;
            fx_->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        }
        auto& binder = go.AddComponent<ParticlePlayBinder>();
        binder.sourcePath = "Fire";
        binder.fx = engine::Ref<engine::ParticleSystem>(fx_);
        binder.isUseDelayTime = true;
        binder.delayTime = 0.5f;
        Frame();
        return binder;
    }
    // Dereferences fx_ without a check, so it is only for tests that created the effect.
    bool FxShown() const { return fx_->GetGameObject().ActiveSelf(); }

    engine::ParticleSystem* fx_ = nullptr;
};

TEST_F(ParticlePlayBinderTest, HiddenAtFirstPlayedOnSetAndHiddenAgainAfterTheDelay) {
    MakeBinder();
    EXPECT_FALSE(FxShown());
    model_->Fire()->SetTrigger();
    // No frame runs between the trigger and this check: showing and playing happen inside the
    // SetTrigger call.
    EXPECT_TRUE(FxShown());
    EXPECT_TRUE(fx_->IsPlaying());
    // At 0.3 s the 0.5 s delay is still running; the second step reaches 0.6 s and the hide takes
    // place.
    Frame(0.3);
    EXPECT_TRUE(FxShown());
    Frame(0.3);
    EXPECT_FALSE(FxShown());

    // Reset shows the object, stops the effect (which hides it) and schedules the hide.
    model_->Fire()->ResetTrigger();
    EXPECT_FALSE(fx_->IsPlaying());
    EXPECT_FALSE(FxShown());
}

TEST_F(ParticlePlayBinderTest, WithoutAnEffectTheHideAndShowStepsAreSkipped) {
    MakeBinder(false);
    model_->Fire()->SetTrigger();
    // Runs past the 0.5 s delay so that the scheduled hide also gets its turn with no effect
    // present.
    Frame(0.6);
    EXPECT_EQ(log_.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u);
}

// The binding has no reset flag, so the trigger keeps the binder's handlers until the
// binder releases them itself.
TEST_F(ParticlePlayBinderTest, ATriggerFiredAfterTheBinderIsGoneReachesNothing) {
    auto& binder = MakeBinder();
    // Kept in a local so that its handler count can still be read once the binder is destroyed.
    auto trigger = model_->Fire();
    EXPECT_EQ(trigger->SetEvent.Count(), 1u);
    engine::Lifecycle::DestroyImmediate(binder.GetGameObject());
    EXPECT_EQ(trigger->SetEvent.Count(), 0u);
    trigger->SetTrigger();
    trigger->ResetTrigger();
    // The effect sits on Sparkle, not on the destroyed Reward object, so it can still be queried
    // here.
    EXPECT_FALSE(FxShown());
}

}  // namespace
