#include "engine/runtime/FramePacer.h"

namespace engine {

FramePacer::Clock::time_point FramePacer::NextFrame(Clock::time_point now, int targetRate,
                                                    bool presentPaces) {
    if (presentPaces || targetRate <= 0) {
        started_ = false;  // the rhythm starts over once the loop paces again
        return now;
    }
    if (!started_) {
        next_ = now;
        started_ = true;
    }
    next_ += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / targetRate));
    if (next_ < now)
        next_ = now;  // running late: do not try to catch up
    return next_;
}

}  // namespace engine
