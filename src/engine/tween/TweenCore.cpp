#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr int64_t kMaxPlaysPerMove = 10000;
}  // namespace

float TweenCore::FullDuration() const {
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return PlayDuration() * static_cast<float>(loops < 1 ? 1 : loops);
}

TweenCore::Split TweenCore::SplitPosition(float p) const {
    const float play = PlayDuration();
    const float full = FullDuration();
    if (p >= full)
        return {loops < 1 ? 0 : loops - 1, play};
    if (p <= 0)
        return {0, 0};
    if (std::isinf(play))
        return {0, p};  // holds a step that never ends
    // A time exactly between two plays belongs to the end of the earlier one, so a frame
    // landing there shows the end value; the next play begins with the next move.
    const auto loop = static_cast<int64_t>(std::ceil(p / play)) - 1;
    return {loop, std::min(play, p - static_cast<float>(loop) * play)};
}

float TweenCore::MapLocal(int64_t loop, float local) const {
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        return PlayDuration() - local;
    return local;
}

void TweenCore::Move(float from, float to) {
    const float play = PlayDuration();
    if (play <= 0) {
        // Nothing to spread over time: the whole play happens at once.
        const int64_t last = loops < 1 ? 0 : loops - 1;
        Advance(0, MapLocal(last, 0));
        return;
    }
    const Split end = SplitPosition(to);
    if (!HasPath()) {
        const float at = MapLocal(end.loop, end.local);
        Advance(at, at);
        return;
    }
    Split begin = SplitPosition(from);
    if (end.loop - begin.loop > kMaxPlaysPerMove) {
        // A huge step over many tiny plays: play only the last one rather than stall.
        RestartPlay();
        begin = {end.loop, 0};
        from = static_cast<float>(end.loop) * play;
    }
    if (to >= from) {
        for (int64_t loop = begin.loop; loop <= end.loop; ++loop) {
            const float a = loop == begin.loop ? begin.local : 0;
            const float b = loop == end.loop ? end.local : play;
            if (loop != begin.loop && loopType == LoopType::Restart)
                RestartPlay();
            Advance(MapLocal(loop, a), MapLocal(loop, b));
        }
    } else {
        for (int64_t loop = begin.loop; loop >= end.loop; --loop) {
            const float a = loop == begin.loop ? begin.local : play;
            const float b = loop == end.loop ? end.local : 0;
            Advance(MapLocal(loop, a), MapLocal(loop, b));
        }
    }
}

void TweenCore::GoTo(float to) {
    if (killed || !TargetAlive())
        return;
    const float full = FullDuration();
    if (to > full)
        to = full;
    if (started && to == position)
        return;
    if (to < 0) {
        // Backwards past the start (a yoyo sequence playing back over this child).
        if (started && position > 0)
            Move(position, 0);
        position = to;
        completed = false;
        return;
    }
    if (!started) {
        started = true;
        position = 0;
        Begin();
        if (killed || !TargetAlive())
            return;
        Move(0, to);
    } else {
        Move(position < 0 ? 0 : position, to);
    }
    position = to;
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (to >= full && !completed && !killed) {
        completed = true;
        if (onComplete)
            onComplete();
    }
}

void TweenCore::Rewind() {
    if (started && position >= 0)
        RewindValues();
    position = -1;
    completed = false;
}

void TweenCore::CompleteNow() {
    if (killed || completed)
        return;
    const float full = FullDuration();
    if (!std::isinf(full)) {
        GoTo(full);
        return;
    }
    // Looping forever: finish the play under way.
    const int64_t loop =
        started && position > 0 && PlayDuration() > 0 ? SplitPosition(position).loop : 0;
    GoTo(static_cast<float>(loop + 1) * PlayDuration());
    if (killed || completed || !TargetAlive())
        return;
    completed = true;
    if (onComplete)
        onComplete();
}

void TweenCore::Kill(bool complete) {
    if (killed)
        return;
    if (complete)
        CompleteNow();
    killed = true;
}

}  // namespace engine::detail
