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
