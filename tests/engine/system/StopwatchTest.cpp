#include "engine/system/Stopwatch.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Stopwatch, StartsStopsAndResets) {
    Stopwatch stopwatch;
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);

    stopwatch.Start();
    EXPECT_TRUE(stopwatch.IsRunning());
    stopwatch.Stop();
    EXPECT_FALSE(stopwatch.IsRunning());

    // A stopped stopwatch does not advance, and its units agree with each other.
    const auto ticks = stopwatch.ElapsedTicks();
    EXPECT_EQ(stopwatch.ElapsedTicks(), ticks);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), ticks / 10'000);
    EXPECT_DOUBLE_EQ(stopwatch.Elapsed(),
                     std::chrono::duration<double>(stopwatch.ElapsedDuration()).count());

    // Time accumulates across runs until Reset.
    stopwatch.Start();
    stopwatch.Stop();
    EXPECT_GE(stopwatch.ElapsedTicks(), ticks);

    stopwatch.Reset();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);

    stopwatch.Restart();
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_TRUE(Stopwatch::StartNew().IsRunning());
}

}  // namespace
}  // namespace engine
