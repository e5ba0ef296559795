/*
 * Pure time arithmetic for playing clips: which time to sample, which events a step passes and
 * whether it reaches an exit time. The functions keep no state, so the caller supplies both ends
 * of the step and says whether the start itself counts. SampleTime and CollectEvents work in
 * seconds, ExitTimeReached in passes.
 */
#include "engine/animation/ClipTiming.h"

#include <algorithm>
#include <cmath>

namespace engine::clip_timing {

namespace {

// A very long step over a very short looping clip fires no more than this many passes.
constexpr double MaxPasses = 1000;

bool InRange(double t, double low, double high, bool includeLow, bool includeHigh) {
    return (includeLow ? t >= low : t > low) && (includeHigh ? t <= high : t < high);
}

}  // namespace

float SampleTime(double time, float length, bool loop) {
    if (length <= 0)
        return 0.0f;
    if (!loop)
        return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
    // Rounding down also wraps negative times: -0.5 in a two-second clip gives 1.5. A time of
    // exactly 2 wraps to 0.
    const double wrapped = time - std::floor(time / length) * length;
    return static_cast<float>(std::clamp(wrapped, 0.0, static_cast<double>(length)));
}

// Events come out in playing order only if the list is sorted by time, since it is walked forwards
// or backwards as it stands.
void CollectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from,
                   double to, bool includeStart, std::vector<const AnimationEvent*>& out) {
    if (events.empty() || (from == to && !includeStart) || !std::isfinite(from) ||
        !std::isfinite(to))
        return;
    const bool forward = to >= from;
    if (!loop || length <= 0) {
        const double end = std::max(0.0f, length);
        const double a = std::clamp(from, 0.0, end);
        const double b = std::clamp(to, 0.0, end);
        if (forward) {
            for (const AnimationEvent& e : events)
                if (InRange(e.time, a, b, includeStart, true))
                    out.push_back(&e);
        } else {
            // Going backwards the step starts at the high end, so includeStart now governs that
            // bound.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (InRange(it->time, b, a, true, includeStart))
                    out.push_back(&*it);
        }
        return;
    }
    if (forward) {
        // Pass k holds the times [k * length, (k + 1) * length].
        const double first = std::floor(from / length);
        const double last = std::floor(to / length);
        // From 1.5 to 4.5 with a length of 2, passes 0 to 2 are searched and an event at 0 fires
        // at 2 and 4. Past the cap, the latest passes are kept.
        for (double k = std::max(first, last - MaxPasses); k <= last; ++k)
            for (const AnimationEvent& e : events)
                if (InRange(k * length + e.time, from, to, includeStart, true))
                    out.push_back(&e);
    } else {
        // Going back from exactly k * length starts in pass k - 1.
        const double first = std::ceil(from / length) - 1;
        const double last = std::ceil(to / length) - 1;
        for (double k = first; k >= std::max(last, first - MaxPasses); --k)
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if (InRange(k * length + it->time, to, from, true, includeStart))
                    out.push_back(&*it);
    }
}

bool ExitTimeReached(double from, double to, float exitTime, bool loop, bool includeStart) {
    // Tests only the position, so it stays true once passed; an exit time of 1.5 is met at the
    // end, 1.
    if (!loop)
        return to >= std::min(exitTime, 1.0f);
    if (exitTime >= 1)
        return to >= exitTime;
    if (to < from)
        return false;
    // Finds the latest occurrence at or before the step's end: for exit time 0.25 and a step from
    // 0.9 to 1.3 it is 1.25, which was crossed. Ending at 1.2 it is 0.25, which was not.
    const double crossing = std::floor(to - exitTime) + exitTime;
    return crossing >= 0 && InRange(crossing, from, to, includeStart, true);
}

}  // namespace engine::clip_timing
