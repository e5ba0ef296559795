#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/ClipTiming.h"

using namespace engine;
namespace timing = engine::clip_timing;

namespace {

TEST(ClipTimingTest, EventsPassedByAStepInEitherDirection) {
    const std::vector<AnimationEvent> events = {{0, "a", ""}, {0.5f, "b", ""}, {1, "c", ""}};
    struct Case {
        bool loop;
        double from, to;
        bool includeStart;
        std::string expected;
    };
    const Case cases[] = {
        {false, 0, 0.5, true, "ab"},
        {false, 0, 0.5, false, "b"},
        {false, 0.5, 1, false, "c"},
        {false, 1, 1, false, ""},  // held at the end: nothing more
        {false, 0, 3, true, "abc"},
        {true, 0.75, 1.5, false, "cab"},  // end of one pass, start and middle of the next
        {true, 0, 2.25, true, "abcabca"},
        {true, 1, 1.25, false, ""},   // the boundary fired with the step that reached it
        {false, 1, 0.5, true, "cb"},  // backwards from the end
        {false, 0.5, 0, false, "a"},
        {true, 2, 1.5, true, "cb"},       // backwards from a pass boundary: the earlier pass's end
        {true, 1.25, 0.75, false, "ac"},  // back across a boundary: a pass's start, then the end
    };
    for (const Case& c : cases) {
        std::vector<const AnimationEvent*> out;
        timing::CollectEvents(events, 1.0f, c.loop, c.from, c.to, c.includeStart, out);
        std::string got;
        for (const AnimationEvent* e : out)
            got += e->method;
        EXPECT_EQ(got, c.expected) << (c.loop ? "loop " : "once ") << c.from << " -> " << c.to;
    }
}

TEST(ClipTimingTest, ExitTimesAndSampleTimes) {
    EXPECT_TRUE(timing::ExitTimeReached(0.5, 1.0, 1.0f, false, false));
    EXPECT_TRUE(timing::ExitTimeReached(1.0, 1.0, 2.0f, false, false));  // a finished clip
    EXPECT_FALSE(timing::ExitTimeReached(0.2, 0.7, 0.8f, false, false));
    EXPECT_TRUE(timing::ExitTimeReached(1.7, 1.9, 0.8f, true, false));   // crossed in pass 2
    EXPECT_FALSE(timing::ExitTimeReached(1.9, 2.1, 0.8f, true, false));  // past it, not across
    EXPECT_TRUE(timing::ExitTimeReached(1.0, 2.5, 2.5f, true, false));

    EXPECT_FLOAT_EQ(timing::SampleTime(2.25, 1.0f, true), 0.25f);
    EXPECT_FLOAT_EQ(timing::SampleTime(-0.25, 1.0f, true), 0.75f);
    EXPECT_FLOAT_EQ(timing::SampleTime(2.25, 1.0f, false), 1.0f);
    EXPECT_FLOAT_EQ(timing::SampleTime(3, 0.0f, true), 0.0f);
}

}  // namespace
