#include <gtest/gtest.h>

#include "engine/runtime/FramePacer.h"

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacerTest, SleepsToTheTargetRateUnlessThePresentPacesTheFrames) {
    FramePacer pacer;
    const FramePacer::Clock::time_point start{1s};
    // 50 frames a second: a frame that took 5 ms waits for the rest of its 20.
    EXPECT_EQ(pacer.NextFrame(start + 5ms, 50, false), start + 25ms);
    EXPECT_EQ(pacer.NextFrame(start + 30ms, 50, false), start + 45ms);
    // Running late: the next frame starts at once and the rhythm goes on from there.
    EXPECT_EQ(pacer.NextFrame(start + 100ms, 50, false), start + 100ms);
    EXPECT_EQ(pacer.NextFrame(start + 101ms, 50, false), start + 120ms);
    // A present that waits for the display's refresh (at 75 Hz, say) is the only pacing:
    // no frame waits on top of it.
    for (auto at : {start + 133ms, start + 146ms, start + 160ms})
        EXPECT_EQ(pacer.NextFrame(at, 50, true), at);
    // Back to the loop's own pacing: a fresh rhythm from the frame that ends now.
    EXPECT_EQ(pacer.NextFrame(start + 200ms, 50, false), start + 220ms);
}

}  // namespace
