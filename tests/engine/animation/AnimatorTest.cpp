#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "AnimationTestTypes.h"
#include "engine/object/RectTransform.h"
#include "engine/scene/Instantiate.h"

using namespace engine;
using namespace animtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs a callback from OnEnable, like a component that restores animator parameters.
class EnableHook : public Component {
public:
    std::function<void()> onEnable;
    void OnEnable() override {
        if (onEnable)
            onEnable();
    }
};

class AnimatorTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // A panel: closed until "Open", blending its alpha both ways.
        WriteClip("PanelShown", R"("length": 0.5, "curves": [
            {"component": "TestGroup", "property": "alpha", "curve": [[0, 1], [0.5, 1]]}])");
        WriteClip("PanelHidden", R"("length": 0.5, "curves": [
            {"component": "TestGroup", "property": "alpha", "curve": [[0, 0], [0.5, 0]]}])");
        WriteController("Panel", R"(
            "clips": ["Animations/PanelShown", "Animations/PanelHidden"],
            "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Level", "type": "Int",
                            "default": 2}],
            "defaultState": "Closed",
            "states": [
              {"name": "Closed", "tag": "Closed", "clip": "PanelHidden", "transitions": [
                {"to": "Opened", "conditions": [{"parameter": "Open"}], "duration": 0.25}]},
              {"name": "Opened", "tag": "Opened", "clip": "PanelShown", "transitions": [
                {"to": "Closed", "conditions": [{"parameter": "Open", "mode": "IfNot"}],
                 "duration": 0.5}]}])");

        // A hop on a trigger, back to idle at the clip's end.
        WriteClip("Hop", R"("length": 0.5, "curves": [
            {"component": "Transform", "property": "localPosition.y", "curve": [[0, 0], [0.5, 2]]}])");
        WriteController("Jumper", R"(
            "clips": ["Animations/Hop"],
            "parameters": [{"name": "Jump", "type": "Trigger"}],
            "states": [
              {"name": "Idle", "transitions": [
                {"to": "Hop", "conditions": [{"parameter": "Jump"}]}]},
              {"name": "Hop", "tag": "Air", "clip": "Hop", "transitions": [
                {"to": "Idle", "exitTime": 1}]}])");

        // One-second clips with events at the start, the middle and the end.
        const std::string events = R"("length": 1, "events": [
            {"time": 0, "method": "Mark", "text": "start"},
            {"time": 0.5, "method": "Mark", "text": "mid"},
            {"time": 1, "method": "Mark", "text": "end"}])";
        WriteClip("BlinkOnce", events);
        WriteClip("BlinkLoop", R"("loop": true, )" + events);
        WriteController("Blinker", R"(
            "clips": ["Animations/BlinkOnce", "Animations/BlinkLoop"],
            "states": [{"name": "Once", "clip": "BlinkOnce"},
                       {"name": "Looping", "clip": "BlinkLoop"}])");

        // A slide across one second with events in the middle and at the end.
        WriteClip("Slide", R"("length": 1,
            "curves": [{"component": "Transform", "property": "localPosition.x",
                        "curve": [[0, 0], [1, 100]]}],
            "events": [{"time": 0.5, "method": "Mark", "text": "mid"},
                       {"time": 1, "method": "Mark", "text": "end"}])");
        WriteController("Slider", R"("clips": ["Animations/Slide"],
            "states": [{"name": "Slide", "clip": "Slide"}])");
    }

    float X(const Animator& a) const { return a.GetTransform().LocalPosition().x; }
};

TEST_F(AnimatorTest, TriggerStartsATransitionWhenTheAnimatorAdvancesAndIsConsumed) {
    Animator& a = MakeAnimated("Jumper");
    a.SetTrigger("Jump");
    EXPECT_EQ(a.CurrentStateName(), "Idle");  // setters never change states

    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Hop");
    EXPECT_EQ(a.CurrentStateTag(), "Air");
    EXPECT_FALSE(a.IsInTransition());  // no duration: switched at once
    Frame(0.25);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().y, 1.0f);
    Frame(0.25);  // the clip's end: the exit-time transition goes back
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Idle");  // the trigger was used up

    a.SetTrigger("Jump");
    a.ResetTrigger("Jump");
    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNeedNotRestartItsTarget) {
    WriteController("Reactor", R"(
        "clips": ["Animations/Slide"],
        "parameters": [{"name": "Hit", "type": "Trigger"}, {"name": "Walk", "type": "Bool"}],
        "states": [
          {"name": "Idle", "transitions": [{"to": "Walking", "conditions": [{"parameter": "Walk"}]}]},
          {"name": "Walking"},
          {"name": "Stunned", "clip": "Slide"}],
        "anyStateTransitions": [{"to": "Stunned", "canTransitionToSelf": false,
                                 "conditions": [{"parameter": "Hit"}]}])");
    Animator& a = MakeAnimated("Reactor");
    a.SetBool("Walk", true);
    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Walking");
    a.SetTrigger("Hit");
    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Stunned");
    Frame(0.25);
    a.SetTrigger("Hit");
    Frame(0.25);
    EXPECT_EQ(a.CurrentStateName(), "Stunned");
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);  // not restarted
}

TEST_F(AnimatorTest, ClosingPanelReadsClosedOnlyOnceTheTransitionHasEnded) {
    Animator& a = MakeAnimated("Panel");
    a.Update(0);
    EXPECT_EQ(a.CurrentStateTag(), "Closed");
    EXPECT_FLOAT_EQ(probe_->alpha, 0.0f);

    a.SetBool("Open", true);
    EXPECT_FALSE(a.IsInTransition());
    Frame(0.125);
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_EQ(a.CurrentStateName(), "Closed");
    EXPECT_EQ(a.GetNextAnimatorStateInfo().name, "Opened");
    Frame(0.125);
    EXPECT_FLOAT_EQ(probe_->alpha, 0.5f);  // half way through the blend
    Frame(0.125);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_EQ(a.CurrentStateTag(), "Opened");
    EXPECT_FLOAT_EQ(probe_->alpha, 1.0f);

    // Close the way the screen manager does: test the tag only outside transitions.
    a.SetBool("Open", false);
    int frames = 0;
    bool closed = false;
    std::vector<float> alphas;
    while (!closed && frames < 20) {
        Frame(0.125);
        ++frames;
        alphas.push_back(probe_->alpha);
        if (!a.IsInTransition())
            closed = a.CurrentStateTag() == "Closed";
        else
            EXPECT_EQ(a.CurrentStateTag(), "Opened");
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(frames, 5);  // starts on the first frame, blends for 0.5 s
    EXPECT_THAT(alphas, ElementsAre(1.0f, 0.75f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(a.GetInteger("Level"), 2);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassIncludingTheEnd) {
    struct Case {
        const char* state;
        std::vector<std::vector<std::string>> perFrame;  // frames of 0.25 s
    };
    const Case cases[] = {
        {"Once", {{"start"}, {"mid"}, {}, {"end"}, {}, {}, {}, {}, {}, {}}},
        {"Looping",
         {{"start"},
          {"mid"},
          {},
          {"end", "start"},
          {},
          {"mid"},
          {},
          {"end", "start"},
          {},
          {"mid"}}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Animator& a = MakeAnimated("Blinker");
        a.Play(c.state);
        for (size_t f = 0; f < c.perFrame.size(); ++f) {
            probe_->marks.clear();
            Frame(0.25);
            EXPECT_EQ(probe_->marks, c.perFrame[f]) << c.state << " frame " << f + 1;
        }
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndResumes) {
    Animator& a = MakeAnimated("Slider");
    Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 25);
    a.SetSpeed(0);
    for (int i = 0; i < 4; ++i)
        Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 25);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    EXPECT_THAT(probe_->marks, IsEmpty());
    a.SetSpeed(1);
    Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 50);
    EXPECT_THAT(probe_->marks, ElementsAre("mid"));
}

TEST_F(AnimatorTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    Animator& a = MakeAnimated("Slider");
    a.Play("Slide", 0, 1);
    a.SetSpeed(-1);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frame(0.25);
        xs.push_back(X(a));
    }
    EXPECT_THAT(xs, ElementsAre(75, 50, 25, 0, 0));
    EXPECT_THAT(probe_->marks, ElementsAre("end", "mid"));
}

TEST_F(AnimatorTest, PlayWithNormalisedTimeShowsThatPoseOnUpdateZero) {
    Animator& a = MakeAnimated("Slider");
    a.Play("Slide", 0, 0.5f);
    EXPECT_FLOAT_EQ(X(a), 0);  // the pose comes with the next advance
    a.Update(0);
    EXPECT_FLOAT_EQ(X(a), 50);
    EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    EXPECT_THAT(probe_->marks, ElementsAre("mid"));
    Frame(0.25);
    EXPECT_FLOAT_EQ(X(a), 75);
    EXPECT_THAT(probe_->marks, ElementsAre("mid"));

    a.Play("Slide");  // already playing without a time: keeps going
    Frame(0.125);
    EXPECT_FLOAT_EQ(X(a), 87.5f);
    a.Play("Nowhere");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "state \"Nowhere\" not found"));
}

TEST_F(AnimatorTest, ClipCurvesDriveRegisteredPropertiesFieldsAndTheActiveFlag) {
    WriteClip("Pose", R"("length": 1, "curves": [
        {"component": "Transform", "property": "localScale.x", "curve": [[0, 1], [1, 3]]},
        {"component": "RectTransform", "property": "anchoredPosition.y", "curve": [[0, 0], [1, 40]]},
        {"component": "RectTransform", "property": "sizeDelta.x", "curve": [[0, 100], [1, 300]]},
        {"component": "TestGraphic", "property": "color.a", "curve": [[0, 1], [1, 0]]},
        {"component": "AnimationProbe", "property": "progress", "curve": [[0, 0], [1, 10]]},
        {"path": "Badge", "component": "GameObject", "property": "active",
         "curve": {"mode": "Constant", "keys": [[0, 1], [0.5, 0]]}},
        {"path": "Missing/Child", "component": "Transform", "property": "localScale.y",
         "curve": [[0, 5]]},
        {"component": "AnimationProbe", "property": "count", "curve": [[0, 5]]}])");
    WriteController(
        "Poser", R"("clips": ["Animations/Pose"], "states": [{"name": "Pose", "clip": "Pose"}])");
    Animator& a = MakeAnimated("Poser");
    GameObject& badge = GameObject::CreateUI("Badge");
    badge.GetTransform().SetParent(&a.GetTransform());
    a.Rebind();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "\"count\""));  // an int field is not animated

    Frame(0.25);
    const RectTransform& rect = *a.GetGameObject().GetRectTransform();
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 10);
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 150);
    EXPECT_FLOAT_EQ(probe_->tint.a, 0.75f);
    EXPECT_FLOAT_EQ(probe_->tint.r, 1.0f);  // channels the clip leaves alone stay
    EXPECT_FLOAT_EQ(probe_->progress, 2.5f);
    EXPECT_EQ(probe_->count, 0);
    EXPECT_TRUE(badge.ActiveSelf());
    Frame(0.25);
    Frame(0.25);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST_F(AnimatorTest, InitialisedFromActivationBeforeEnableCallbacksAndNotWhileInactive) {
    GameObject& parent = GameObject::Create("Screen");
    parent.SetActive(false);
    GameObject& child = GameObject::CreateUI("Panel");
    child.GetTransform().SetParent(&parent.GetTransform());
    auto& hook = parent.AddComponent<EnableHook>();
    auto& animator = child.AddComponent<Animator>();
    animator.SetController(LoadController("Panel"));
    EXPECT_FALSE(animator.IsInitialized());

    std::vector<bool> seen;
    hook.onEnable = [&] {
        seen.push_back(animator.IsInitialized());
        if (seen.size() == 1)
            animator.SetBool("Open", true);
    };
    // The parent's OnEnable runs before the child animator's own Awake.
    parent.SetActive(true);
    EXPECT_THAT(seen, ElementsAre(true));
    EXPECT_TRUE(animator.GetBool("Open"));

    parent.SetActive(false);
    EXPECT_FALSE(animator.IsInitialized());
    animator.SetBool("Open", true);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "not playing a controller"));

    parent.SetActive(true);  // starts afresh
    EXPECT_THAT(seen, ElementsAre(true, true));
    EXPECT_FALSE(animator.GetBool("Open"));
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
}

TEST_F(AnimatorTest, EventsAddedAtRunTimeBelongToThatAnimatorAlone) {
    Animator& first = MakeAnimated("Blinker", "First");
    Probe* firstProbe = probe_;
    Animator& second = MakeAnimated("Blinker", "Second");
    Probe* secondProbe = probe_;

    std::vector<std::string> names;
    for (AnimatorClip* clip : first.AnimationClips())
        names.push_back(clip->Name());
    EXPECT_THAT(names, ElementsAre("BlinkOnce", "BlinkLoop"));  // the controller's order

    AnimatorClip* clip = first.FindClip("BlinkOnce");
    ASSERT_NE(clip, nullptr);
    clip->AddEvent({5.0f, "Ping", ""});  // past the end: clamped to it
    clip->AddEvent({0.25f, "Nobody", ""});
    EXPECT_EQ(clip->Asset()->events.size(), 3u);
    for (int i = 0; i < 6; ++i)
        Frame(0.25);
    EXPECT_EQ(firstProbe->pings, 1);
    EXPECT_EQ(secondProbe->pings, 0);
    EXPECT_THAT(secondProbe->marks, ElementsAre("start", "mid", "end"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "\"Nobody\" of clip \"BlinkOnce\" has no receiver"));
    (void)second;
}

TEST_F(AnimatorTest, AnimatorFromATemplateLoadsItsControllerByPath) {
    WriteAsset("Prefabs/Panel.json", R"({"name": "Panel", "components": [
        {"type": "AnimationProbe"},
        {"type": "Animator", "fields": {"controller": "Animations/Panel", "speed": 2}}]})");
    GameObject* templ = Assets::LoadTemplate("Prefabs/Panel");
    ASSERT_NE(templ, nullptr);
    GameObject& copy = Instantiate(*templ);
    auto* animator = copy.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInitialized());
    EXPECT_EQ(animator->Speed(), 2.0f);
    animator->SetBool("Open", true);
    Frame(0.0625);  // starts the transition
    Frame(0.0625);
    EXPECT_TRUE(animator->IsInTransition());
    Frame(0.0625);  // 0.125 s at speed 2 covers the 0.25 s blend
    EXPECT_EQ(animator->CurrentStateName(), "Opened");
}

TEST_F(AnimatorTest, ControllerMistakesAreReportedAndLeftOut) {
    WriteController("Broken", R"(
        "clips": ["Animations/Slide"],
        "parameters": [{"name": "Go", "type": "Bool"}, {"name": "Speed", "type": "Float"}],
        "states": [
          {"name": "A", "clip": "Nope", "transitions": [
            {"to": "Z", "conditions": [{"parameter": "Go"}]},
            {"to": "B", "conditions": [{"parameter": "Missing"}]},
            {"to": "B", "conditions": [{"parameter": "Speed", "mode": "If"}]},
            {"to": "B"},
            {"to": "B", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
          {"name": "B", "clip": "Slide"}])");
    AnimatorController* controller = LoadController("Broken");
    ASSERT_NE(controller, nullptr);
    const char* reported[] = {"clip \"Nope\"", "no such state", "no parameter \"Missing\"",
                              "does not fit", "neither conditions nor an exit time"};
    for (const char* text : reported)
        EXPECT_TRUE(log_.Contains(LogType::Warning, text)) << text;
    ASSERT_EQ(controller->layers.size(), 1u);
    EXPECT_EQ(controller->layers[0].states[0].transitions.size(), 1u);

    Animator& a = MakeAnimated("Broken");
    a.SetBool("Go", true);
    a.SetFloat("Speed", 2);
    a.SetInteger("Speed", 1);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "is a Float, not a Int"));
    a.Update(0);
    EXPECT_EQ(a.CurrentStateName(), "B");

    WriteController("Bad", R"("clips": ["Animations/Absent"])");
    EXPECT_EQ(LoadController("Bad"), nullptr);
    WriteAsset("Animations/NotJson.json", "{");
    EXPECT_EQ(LoadController("NotJson"), nullptr);
    EXPECT_GE(log_.Count(LogType::Error), 2u);
}

}  // namespace
