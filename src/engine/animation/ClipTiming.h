#pragma once

#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

// Time arithmetic of a state playing a clip. A state's time runs in seconds; a looping
// clip's time keeps growing over its passes (pass k covers [k * length, (k + 1) * length]),
// a non-looping clip's time stays within [0, length].
namespace clip_timing {

// The time within the clip to sample at state time `time`.
float SampleTime(double time, float length, bool loop);

// The events passed when the state time moves from `from` to `to` (backwards when `to` is
// smaller), in the order they are passed: each event once per pass whose time lies in
// (from, to], or [from, to] when the state has just started (`includeStart`). An event at
// the clip's end fires at the end of each pass.
void CollectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from,
                   double to, bool includeStart, std::vector<const AnimationEvent*>& out);

// Whether an exit time (normalised) is reached when normalised time moves from `from` to
// `to`: for a looping clip with an exit time below 1, the step must cross it in some pass;
// otherwise the normalised time must have got that far (a non-looping clip's end counts as
// reaching any exit time of 1 or more).
bool ExitTimeReached(double from, double to, float exitTime, bool loop, bool includeStart);

}  // namespace clip_timing

}  // namespace engine
