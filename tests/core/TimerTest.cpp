/*
 * Checks a timer that adds up elapsed seconds and compares them with a duration. Most tests feed
 * it explicit steps and need no engine. The frame test uses the engine fixture, because Update
 * without an argument takes its step from the engine's frame time.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/EngineFixture.h"
#include "engine/time/Time.h"

namespace {

TEST(TimerTest, TwoSecondsInFourHalfSecondSteps) {
    core::Timer timer(2.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(timer.IsEnd());
        timer.Update(0.5f);
    }
    EXPECT_TRUE(timer.IsEnd());
    EXPECT_FLOAT_EQ(timer.RemainTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer.NormalizedTime(), 1.0f);
    // At exactly the full time the two checks differ: NormalizedExceed is strict, while Exceed
    // also accepts equality.
    EXPECT_FALSE(timer.NormalizedExceed(1.0f));
    EXPECT_TRUE(timer.NormalizedExceed(0.99f));
    EXPECT_TRUE(timer.Exceed(2.0f));
    EXPECT_FALSE(timer.Exceed(2.1f));
}

TEST(TimerTest, NormalizedTimeStaysWithinZeroAndOne) {
    struct Case {
        float duration, elapsed, normalized;
        bool end;
    };
    // A zero duration must not turn 0/0 into NaN; it counts as complete unless the elapsed time is
    // negative. The end means elapsed >= duration even below zero: -1 s against -2 s has ended,
    // with a ratio of 0.5.
    const Case cases[] = {
        {2, 0, 0, false}, {2, 1, 0.5f, false},  {2, 100, 1, true}, {2, -1, 0, false},
        {0, 0, 1, true},  {0, 3, 1, true},      {0, -1, 0, false}, {-1, 0, 0, true},
        {-1, 2, 0, true}, {-2, -1, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.duration << " s after " << c.elapsed << " s");
        core::Timer timer(c.duration);
        timer.IncreaseTimer(c.elapsed);
        EXPECT_FALSE(std::isnan(timer.NormalizedTime()));
        EXPECT_FLOAT_EQ(timer.NormalizedTime(), c.normalized);
        EXPECT_EQ(timer.IsEnd(), c.end);
    }
}

TEST(TimerTest, ResetAndDurationChangesKeepTheOtherValue) {
    core::Timer timer(1.0f, true);
    timer.Update(1.5f);
    EXPECT_FLOAT_EQ(timer.RemainTime(), -0.5f);
    // Only the duration changes, so a timer that had ended at 1.5 s of 1 s is running again at 1.5
    // s of 3 s.
    timer.SetDuration(3.0f);
    EXPECT_FLOAT_EQ(timer.Elapsed(), 1.5f);
    EXPECT_FALSE(timer.IsEnd());
    timer.Reset();
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
    EXPECT_FLOAT_EQ(timer.Duration(), 3.0f);
    EXPECT_TRUE(timer.IgnoreTimeScale());
    timer.Update(3.0f);
    EXPECT_TRUE(timer.IsEnd());

    const core::Timer fresh;
    EXPECT_EQ(fresh.Elapsed(), 0.0f);
    EXPECT_EQ(fresh.Duration(), 0.0f);
    EXPECT_FALSE(fresh.IgnoreTimeScale());
}

class TimerFrameTest : public engine::testing::EngineFixture {};

TEST_F(TimerFrameTest, FrameAdvanceFollowsTheTimeScaleUnlessIgnored) {
    struct Case {
        float timeScale;
        float scaledAfterFrame;
    };
    // A 0.25 s frame at scale 2 advances the scaled timer by 0.5 s, and at scale 0 not at all.
    const Case cases[] = {{0, 0}, {1, 0.25f}, {2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        core::Timer scaled(1.0f), unscaled(1.0f, true);
        Frame(0.25);
        scaled.Update();
        unscaled.Update();
        EXPECT_FLOAT_EQ(scaled.Elapsed(), c.scaledAfterFrame);
        EXPECT_FLOAT_EQ(unscaled.Elapsed(), 0.25f);
    }
}

}  // namespace
