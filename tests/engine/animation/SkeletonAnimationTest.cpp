/*
 * Plays a small skeleton asset frame by frame and checks which animation names its events report.
 * The fixture writes and loads the asset, attaches it to a component and subscribes to
 * completions, so that finished animations land in one list. The tests start animations by name or
 * through the animation state, run frames of 0.25, then compare that list with the durations in
 * the JSON.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimationTestTypes.h"
#include "engine/animation/SkeletonAnimation.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SkeletonAnimationTest : public animtest::AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        WriteAsset("Spine/Card.json", R"({"type": "SkeletonData", "animations": [
            {"name": "Start", "duration": 0.5}, {"name": "FanPai", "duration": 0.25},
            {"name": "Idle", "duration": 1}]})");
        data_ = Assets::Load<SkeletonData>("Spine/Card");
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // with skeleton_ still null.
        ASSERT_NE(data_, nullptr);
        GameObject& go = GameObject::Create("Card");
        skeleton_ = &go.AddComponent<SkeletonAnimation>();
        skeleton_->SetData(data_);
        // The callback writes to completed_ through this. The subscription is kept in a member so
        // that a test can release it midway.
        completions_ = skeleton_->AnimationState().Complete().Subscribe(
            [this](TrackEntry& entry) { completed_.push_back(entry.AnimationName()); });
    }

    SkeletonData* data_ = nullptr;
    SkeletonAnimation* skeleton_ = nullptr;
    Subscription completions_;
    std::vector<std::string> completed_;
};

// Start lasts 0.5, so the first frame of 0.25 leaves it unfinished and the second completes it.
// The third adds nothing, because the animation does not loop.
TEST_F(SkeletonAnimationTest, CompletionCarriesTheAnimationNameOnceOrEveryLoop) {
    EXPECT_TRUE(skeleton_->Valid());
    skeleton_->SetAnimationName("Start");
    EXPECT_EQ(skeleton_->AnimationName(), "Start");
    Frame(0.25);
    EXPECT_THAT(completed_, IsEmpty());
    Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));
    Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));  // holds its last pose
    EXPECT_EQ(skeleton_->AnimationName(), "Start");

    completed_.clear();
    skeleton_->AnimationState().SetAnimation(0, "FanPai", true);
    // The state is stepped directly to pass 0.5 in a single update. FanPai lasts 0.25, so that
    // step holds 0.5 / 0.25 = 2 ends, and both must be reported.
    skeleton_->AnimationState().Update(0.5f);  // two loops in one step
    EXPECT_THAT(completed_, ElementsAre("FanPai", "FanPai"));
}

TEST_F(SkeletonAnimationTest, QueuedAnimationFollowsAndCallbacksCanBeDetached) {
    SkeletonAnimationState& state = skeleton_->AnimationState();
    state.SetAnimation(0, "Start", false);
    state.AddAnimation(0, "Idle", true, 0);  // after Start's end
    std::vector<std::string> started;
    // Subscribed after Start was set, so the list holds only what begins later, which is the
    // queued Idle.
    Subscription starts =
        state.Start().Subscribe([&](TrackEntry& e) { started.push_back(e.AnimationName()); });
    Frame(0.25);
    Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));
    EXPECT_THAT(started, ElementsAre("Idle"));
    EXPECT_EQ(skeleton_->AnimationName(), "Idle");

    completions_.Release();
    // Eight frames make 2 seconds, enough for Idle to end twice. An attached callback would have
    // added its name.
    for (int i = 0; i < 8; ++i)
        Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));  // detached: no more calls
}

TEST_F(SkeletonAnimationTest, SameNameKeepsPlayingAndInvalidSkeletonStandsStill) {
    skeleton_->SetAnimationName("Start");
    Frame(0.25);
    // A restart here would move the end from 0.5 to 0.75, and the check after the next frame would
    // find an empty list.
    skeleton_->SetAnimationName("Start");  // no restart
    Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));

    skeleton_->SetAnimationName("Idle");
    // Idle was chosen while the skeleton was still valid, so it stays current. The 2 seconds that
    // follow would complete it if time still advanced.
    skeleton_->SetValid(false);
    for (int i = 0; i < 8; ++i)
        Frame(0.25);
    EXPECT_THAT(completed_, ElementsAre("Start"));
    skeleton_->SetAnimationName("FanPai");
    EXPECT_TRUE(log_.Contains(LogType::Warning, "not valid"));
    EXPECT_EQ(skeleton_->AnimationName(), "Idle");

    skeleton_->SetValid(true);
    skeleton_->SetAnimationName("Unknown");
    EXPECT_TRUE(log_.Contains(LogType::Error, "\"Unknown\" not found in Card"));
    skeleton_->SetAnimationName("");
    EXPECT_EQ(skeleton_->AnimationName(), "");
}

}  // namespace
