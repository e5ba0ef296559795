// How the window paces its frames: by the display's refresh while it shows, a few frames a
// second in the background, as fast as possible in a --frames run.
#include <gtest/gtest.h>

#include "frontend/DesktopFrontEnd.h"

namespace {

using frontend::DesktopFrontEnd;

TEST(DesktopFrontEndPacingTest, AFramesRunDoesNotWaitForTheDisplay) {
    engine::LaunchOptions interactive;
    EXPECT_TRUE(DesktopFrontEnd::RendererFlags(interactive) & SDL_RENDERER_PRESENTVSYNC);
    engine::LaunchOptions frames;
    frames.frames = 300;
    EXPECT_FALSE(DesktopFrontEnd::RendererFlags(frames) & SDL_RENDERER_PRESENTVSYNC);
}

TEST(DesktopFrontEndPacingTest, InTheBackgroundAFrameWaitsForEventsAQuarterSecond) {
    struct Case {
        bool focused, minimised;
        int wait;
    };
    const int idle = DesktopFrontEnd::IdleFrameMilliseconds;
    for (const Case& c : {Case{true, false, 0}, Case{false, false, idle}, Case{true, true, idle},
                          Case{false, true, idle}})
        EXPECT_EQ(DesktopFrontEnd::EventWaitMilliseconds(c.focused, c.minimised), c.wait)
            << "focused " << c.focused << ", minimised " << c.minimised;
    EXPECT_LE(1000 / idle, 5);  // a few frames a second at most
}

}  // namespace
