#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace engine::testing;

namespace {

class TimeTest : public EngineFixture {};

class FixedCounter : public Component {
public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::DeltaTime();
    }
};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        int expectedSteps;
    };
    for (Case c : {Case{0.0f, 0}, Case{1.0f, 5}, Case{2.0f, 10}}) {
        Engine::Reset();
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(c.scale);
        auto& counter = GameObject::Create("Counter").AddComponent<FixedCounter>();
        for (int i = 0; i < 10; ++i)
            Frame(0.01);  // 0.1 s of real time in ten frames
        EXPECT_EQ(counter.steps, c.expectedSteps) << "time scale " << c.scale;
        if (c.expectedSteps) {
            EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
        }
        EXPECT_NEAR(Time::TimeSinceStart(), 0.1 * c.scale, 1e-6);
        EXPECT_NEAR(Time::UnscaledTime(), 0.1, 1e-6);
    }
}

// Summing the unscaled length of every fixed step gives the real time that passed, at any
// time scale and step count per frame.
TEST_F(TimeTest, FixedUnscaledStepsAddUpToRealTime) {
    class RealTimeSummer : public Component {
    public:
        double sum = 0;
        void FixedUpdate() override { sum += Time::FixedUnscaledDeltaTime(); }
    };
    struct Case {
        float scale;
        float expectedStep;
    };
    for (Case c : {Case{0.5f, 0.04f}, Case{1.0f, 0.02f}, Case{2.0f, 0.01f}, Case{4.0f, 0.005f}}) {
        Engine::Reset();
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(c.scale);
        EXPECT_FLOAT_EQ(Time::FixedUnscaledDeltaTime(), c.expectedStep) << "time scale " << c.scale;
        auto& summer = GameObject::Create("Summer").AddComponent<RealTimeSummer>();
        for (int i = 0; i < 25; ++i)
            Frame(0.04);  // one real second
        EXPECT_NEAR(summer.sum, 1.0, 1e-4) << "time scale " << c.scale;
    }
    Time::SetTimeScale(0);
    EXPECT_EQ(Time::FixedUnscaledDeltaTime(), 0.0f);  // no fixed steps run
}

TEST_F(TimeTest, FrameValuesAreScaledClampedAndCounted) {
    Time::SetTimeScale(0.5f);
    Frame(0.1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    Frame(2.0);  // a long stall counts as the maximum frame time
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime() * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 2.0f);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.1, 1e-9);
}

}  // namespace
