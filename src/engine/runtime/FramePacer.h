#pragma once

#include <chrono>

namespace engine {

// When the main loop starts its next frame. A window whose present waits for the display's
// refresh paces the frames itself: sleeping to a target rate as well would make the two
// rhythms beat against each other (at 75 or 144 Hz frames would alternate in length). Without
// that, frames start 1/target-rate apart, and a loop running late starts at once without
// trying to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The time to start the next frame, for a frame that ends at `now`.
    Clock::time_point NextFrame(Clock::time_point now, int targetRate, bool presentPaces);

private:
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine
