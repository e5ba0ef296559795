/*
 * Checks how an AnimatorBinder carries model values into an animator's trigger, bool and int
 * parameters. MakeDoor sets up an object with a controller and a bound binder; tests then change
 * the model and read the animator's state or parameter. Special care goes to changes made while
 * the object is inactive, where a trigger expires but a plain value does not. Setups the binder
 * cannot use must end in a log entry and no bindings.
 */
#include <gtest/gtest.h>

#include "BinderFixture.h"
#include "binding/animation/AnimatorBinder.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/LogCapture.h"

using namespace binding;

namespace {

class AnimatorBinderTest : public bindertest::BinderFixture {
protected:
    void SetUp() override {
        BinderFixture::SetUp();
        // Fired has no transition of its own, so once the trigger arrives the state name stays as
        // lasting evidence of it.
        WriteAsset("Animations/Door.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Open", "type": "Bool"},
                           {"name": "Level", "type": "Int"}],
            "states": [
              {"name": "Idle", "transitions": [
                {"to": "Fired", "conditions": [{"parameter": "Fire"}]}]},
              {"name": "Fired"}]})");
    }

    // A door object with an animator and a binder of the given parameter; its first frame
    // has run, so the binding is bound.
    AnimatorBinder& MakeDoor(AnimatorBinder::ParameterType type, const std::string& path,
                             const std::string& parameter) {
        door_ = &Child("Door");
        animator_ = &door_->AddComponent<engine::Animator>();
        animator_->SetController(
            engine::Assets::Load<engine::AnimatorController>("Animations/Door"));
        auto& binder = door_->AddComponent<AnimatorBinder>();
        binder.path = path;
        binder.parameterType = type;
        binder.parameterName = parameter;
        Frame();
        return binder;
    }

    // Both point at the latest door, which the scene owns. After DestroyImmediate they must not be
    // used until MakeDoor has run again.
    engine::GameObject* door_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

TEST_F(AnimatorBinderTest, TriggerFiresTheAnimatorAndResetTakesItBack) {
    auto& binder = MakeDoor(AnimatorBinder::ParameterType::Trigger, "Fire", "Fire");
    // Compares with the model's own trigger: the binder holds that object, not a value derived
    // from it.
    EXPECT_EQ(binder.TriggerValue(), model_->Fire());
    // Done before the set, so the trigger ends up fired. In the opposite order the reset would
    // withdraw it before the animator's next frame.
    model_->Fire()->ResetTrigger();
    model_->Fire()->SetTrigger();
    Frame();
    EXPECT_EQ(animator_->CurrentStateName(), "Fired");

    // A withdrawn source sets the trigger to null and unsubscribes from the old one.
    auto old = model_->Fire();
    context_->SetSource(nullptr);
    EXPECT_EQ(binder.TriggerValue(), nullptr);
    EXPECT_EQ(old->SetEvent.Count(), 0u);
}

// A trigger fired while the object is inactive is replayed on an enable within one frame,
// dropped later; the pending flag is clear either way.
TEST_F(AnimatorBinderTest, TriggerFiredWhileInactiveIsReplayedOnlyWithinOneFrame) {
    struct Row {
        int framesBeforeEnable;
        bool fired;
    };
    // The rows sit on both sides of the limit: enabling after 0 or 1 frames replays the trigger,
    // after 2 it is dropped and the state remains Idle.
    for (const Row row : {Row{0, true}, Row{1, true}, Row{2, false}}) {
        SCOPED_TRACE(row.framesBeforeEnable);
        // Each row needs a new door, because an animator that has reached Fired cannot return to
        // Idle.
        auto& binder = MakeDoor(AnimatorBinder::ParameterType::Trigger, "Fire", "Fire");
        door_->SetActive(false);
        model_->Fire()->SetTrigger();
        EXPECT_TRUE(binder.PendingTrigger());
        for (int i = 0; i < row.framesBeforeEnable; ++i)
            Frame();
        door_->SetActive(true);
        // Read before another frame runs, so it is the enable itself that clears the flag.
        EXPECT_FALSE(binder.PendingTrigger());
        // Gives the animator a frame to act on a replayed trigger; the state name would not be
        // conclusive without it.
        Frame();
        EXPECT_EQ(animator_->CurrentStateName(), row.fired ? "Fired" : "Idle");
        // Takes this row's binder off the shared model trigger, so the next row's SetTrigger
        // reaches only its own door.
        engine::Lifecycle::DestroyImmediate(*door_);
    }
}

TEST_F(AnimatorBinderTest, ValuesSetWhileInactiveAreAppliedOnEnable) {
    MakeDoor(AnimatorBinder::ParameterType::Bool, "Open", "Open");
    door_->SetActive(false);
    model_->SetOpen(true);
    door_->SetActive(true);
    // Read straight after the enable with no frame between, so the stored value must be applied
    // during SetActive.
    EXPECT_TRUE(animator_->GetBool("Open"));

    // A second binder on the same object shares the animator and drives another parameter. It
    // needs its own Frame() to bind before the model's count is changed.
    auto& level = door_->AddComponent<AnimatorBinder>();
    level.path = "Count";
    level.parameterType = AnimatorBinder::ParameterType::Int;
    level.parameterName = "Level";
    Frame();
    model_->SetCount(4);
    EXPECT_EQ(animator_->GetInteger("Level"), 4);
}

TEST_F(AnimatorBinderTest, MissingAnimatorAndUnknownTypeAreReportedAndLeaveTheBinderInert) {
    auto& bare = Child("Bare").AddComponent<AnimatorBinder>();
    Frame();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Require Animator Component"));
    // With no binding created, later model changes have no route to this binder.
    EXPECT_TRUE(bare.Bindings().empty());

    // The cast yields a value outside the known parameter types. MakeDoor still supplies a working
    // animator, so the type is the only thing to complain about, and the message must carry its
    // number.
    auto& odd = MakeDoor(static_cast<AnimatorBinder::ParameterType>(9), "Open", "Open");
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Unknown parameter type 9"));
    EXPECT_TRUE(odd.Bindings().empty());
}

}  // namespace
