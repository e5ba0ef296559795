#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TweenTest : public EngineFixture {
protected:
    // Frames of any length count in full here (not cut to the usual maximum).
    void SetUp() override {
        EngineFixture::SetUp();
        Time::SetMaximumDeltaTime(10);
    }

    // A linear float tween from 0 to `to` over `seconds`, written into `value_`.
    Tween Linear(float to, float seconds) {
        return Tweens::FromTo(nullptr, 0.0f, to, seconds, [this](float v) { value_ = v; })
            .SetEase(Ease::Linear);
    }
    float value_ = -1;
};

TEST(EaseTest, DefaultIsOutQuadAndEveryEaseRunsFromZeroToOne) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Default, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots on the way
    for (const auto& entry : EnumInfo<Ease>().Entries()) {
        const auto ease = static_cast<Ease>(entry.value);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << entry.name;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << entry.name;
    }
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForthThenCompleteOnce) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each quarter-second frame, for a 1 s tween 0 -> 8
    };
    const Case cases[] = {
        {LoopType::Restart, 1, {2, 4, 6, 8}},
        {LoopType::Restart, 2, {2, 4, 6, 8, 2, 4, 6, 8}},
        {LoopType::Yoyo, 2, {2, 4, 6, 8, 6, 4, 2, 0}},
        {LoopType::Yoyo, 3, {2, 4, 6, 8, 6, 4, 2, 0, 2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        int completes = 0;
        Tween tween = Linear(8, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(completes, 0);
            Frame(0.25);
            EXPECT_FLOAT_EQ(value_, c.values[i]) << c.loops << " loops, frame " << i;
        }
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        Frame(0.25);
        EXPECT_EQ(completes, 1);
        EXPECT_FLOAT_EQ(value_, c.values.back());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    Tween tween = Linear(8, 1).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < 21; ++i)
        Frame(0.25);  // 5.25 s: the sixth play, backwards
    EXPECT_FLOAT_EQ(value_, 6);
    EXPECT_TRUE(tween.IsActive());
    int completes = 0;
    tween.OnComplete([&] { ++completes; });
    tween.Kill(true);  // ends the current play
    EXPECT_FLOAT_EQ(value_, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ValueKindsInterpolateAndLandOnTheirEnds) {
    int count = 0;
    int64_t coins = 0;
    Color colour;
    Vector3 point;
    Tweens::FromTo(nullptr, 0, 10, 1, [&](int v) { count = v; }).SetEase(Ease::Linear);
    Tweens::FromTo<int64_t>(nullptr, 0, 4'000'000'000'000, 1, [&](int64_t v) {
        coins = v;
    }).SetEase(Ease::Linear);
    Tweens::FromTo(nullptr, Color(0, 0, 0, 1), Color(1, 0.5f, 0, 1), 1, [&](Color c) {
        colour = c;
    }).SetEase(Ease::Linear);
    Tweens::To(
        nullptr, [&] { return point; }, [&](Vector3 v) { point = v; }, Vector3(4, 0, -4), 1)
        .SetEase(Ease::Linear);

    Frame(0.25);
    EXPECT_EQ(count, 3);  // 2.5 rounds away from zero
    Frame(0.25);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(coins, 2'000'000'000'000);
    EXPECT_EQ(colour, Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(point, Vector3(2, 0, -2));
    Frame(0.5);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(coins, 4'000'000'000'000);
    EXPECT_EQ(colour, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(point, Vector3(4, 0, -4));
}

TEST_F(TweenTest, TransformTweensMoveAndTurnFromWhereTheyBegin) {
    Transform& t = GameObject::Create("Box").GetTransform();
    t.SetLocalPosition({1, 0, 0});
    Tweens::LocalMove(t, {3, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::LocalRotate(t, Vector3(0, 90, 0), 1).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_EQ(t.LocalPosition(), Vector3(2, 0, 0));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), t.LocalRotation()), 45, 1e-3);
    Frame(0.5);
    EXPECT_EQ(t.LocalPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(TweenTest, SequenceRunsStepsInTimelineOrder) {
    std::vector<std::string> journal;
    auto note = [&](const char* what) { return [&journal, what] { journal.push_back(what); }; };
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback(note("start"))
        .Append(Linear(1, 0.5f).OnComplete(note("moved")))
        .AppendInterval(0.25f)
        .AppendCallback(note("after pause"));
    sequence.OnComplete(note("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);

    Frame(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(value_, 0.5f);
    Frame(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "moved"}));
    Frame(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "moved", "after pause", "done"}));

    // One long frame passes every step, still in order.
    journal.clear();
    Sequence again = Tweens::NewSequence();
    again.AppendInterval(1).AppendCallback(note("a")).AppendInterval(1).AppendCallback(note("b"));
    again.OnComplete(note("done"));
    Frame(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(TweenTest, SequencedRotationsEachStartWhereThePreviousEnded) {
    Transform& t = GameObject::Create("Spinner").GetTransform();
    Sequence turns = Tweens::NewSequence();
    turns.Append(Tweens::LocalRotate(t, Vector3(0, 90, 0), 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalRotate(t, Vector3(0, 180, 0), 0.5f).SetEase(Ease::Linear));
    Frame(0.5);
    EXPECT_EQ(t.LocalRotation(), Quaternion::Euler(0, 90, 0));
    Frame(0.25);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 90, 0), t.LocalRotation()), 45, 1e-3);
    Frame(0.25);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 180, 0), t.LocalRotation()), 0, 1e-2);
    EXPECT_FALSE(turns.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackAndRunsCallbacksOnlyGoingForward) {
    int passes = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(1, 1)).AppendCallback([&] { ++passes; });
    sequence.SetLoops(2, LoopType::Yoyo);
    Frame(0.5);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value_, 1);
    EXPECT_EQ(passes, 1);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value_, 0.5f);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value_, 0);
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    int completes = 0;
    Tween stopped = Linear(10, 1).OnComplete([&] { ++completes; });
    Frame(0.25);
    stopped.Kill();
    Frame(0.25);
    EXPECT_FLOAT_EQ(value_, 2.5f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(stopped.IsComplete());

    Tween finished = Linear(10, 1).OnComplete([&] { ++completes; });
    Frame(0.25);
    finished.Kill(true);
    EXPECT_FLOAT_EQ(value_, 10);
    EXPECT_EQ(completes, 1);
    finished.Kill(true);
    Frame(0.25);
    EXPECT_EQ(completes, 1);

    // Completing a sequence runs the steps it has not reached, in order.
    std::vector<std::string> journal;
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { journal.push_back("a"); }).AppendInterval(1).AppendCallback([&] {
        journal.push_back("b");
    });
    sequence.OnComplete([&] { journal.push_back("done"); });
    Frame(0.25);
    sequence.Kill(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(TweenTest, TweenDiesWithItsTargetWithoutCallbacks) {
    GameObject& box = GameObject::Create("Box");
    int completes = 0;
    Tween move =
        Tweens::LocalMove(box.GetTransform(), {10, 0, 0}, 1).OnComplete([&] { ++completes; });
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendInterval(0.5f).AppendCallback([&] { ++completes; });
    sequence.SetTarget(&box);
    GameObject& other = GameObject::Create("Other");
    Tweens::LocalMove(other.GetTransform(), {1, 0, 0}, 1);
    EXPECT_EQ(Tweens::ActiveCount(box.GetTransform()), 1);

    Frame(0.25);
    EXPECT_GT(box.GetTransform().LocalPosition().x, 0);
    Lifecycle::Destroy(box);
    Frame(0.25);
    Frame(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completes, 0);

    // Killing by target reaches only that target's tweens.
    Tween again = Tweens::LocalMove(other.GetTransform(), {2, 0, 0}, 1);
    EXPECT_EQ(Tweens::Kill(other.GetTransform()), 1);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStands) {
    float scaled = -1;
    Tweens::FromTo(nullptr, 0.0f, 1.0f, 1, [&](float v) { scaled = v; });
    Tween unscaled = Linear(1, 1).SetUnscaled();
    Time::SetTimeScale(0);
    for (int i = 0; i < 4; ++i)
        Frame(0.25);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(value_, 1);
    EXPECT_TRUE(unscaled.IsComplete());
}

TEST_F(TweenTest, TweenMadeDuringAFramePlaysFromTheNextAndResetLeavesNothingBehind) {
    auto& recorder = GameObject::Create("Maker").AddComponent<Recorder>();
    Tween made;
    recorder.onUpdate = [&] {
        if (!made.IsValid())
            made = Linear(1, 1);
    };
    Frame(0.25);
    EXPECT_FLOAT_EQ(value_, -1);  // not played in the frame it was made
    Frame(0.25);
    EXPECT_FLOAT_EQ(value_, 0.25f);

    Engine::Reset();
    Time::SetMaximumDeltaTime(10);
    Tween fresh = Tweens::FromTo(nullptr, 0.0f, 1.0f, 1, [](float) {}).SetEase(Ease::Linear);
    Frame(0.5);
    EXPECT_FLOAT_EQ(value_, 0.25f);  // the tween of the old engine never plays again
    EXPECT_FLOAT_EQ(fresh.Elapsed(), 0.5f);
}

}  // namespace
