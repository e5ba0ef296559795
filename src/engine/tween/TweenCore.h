#pragma once

#include <cstdint>
#include <functional>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween with several loops plays each one after the first: again from the start, or
// back and forth (every second play runs backwards).
enum class LoopType { Restart, Yoyo };
ENGINE_ENUM(LoopType, Restart, Yoyo)

namespace detail {

// The state and timing of one tween or sequence, shared by its handles and the runner.
//
// A tween's position is the time into it, all loops included (its own delay excluded);
// a negative position means "not begun". GoTo moves the position in either direction and
// applies what lies on the way: value tweens only the value at the end, sequences every
// child they pass, so callbacks fire in order even when one frame covers several of them.
class TweenCore {
public:
    virtual ~TweenCore() = default;
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    Ease ease = Ease::Default;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // State.
    bool killed = false;
    bool completed = false;
    bool paused = false;
    bool nested = false;  // belongs to a sequence, which drives it
    bool started = false;
    int createdFrame = 0;
    float elapsed = 0;    // seconds run by the runner, delay included
    float position = -1;  // see above

    // Length of one play, and of all of them (infinite when looping forever).
    virtual float PlayDuration() const = 0;
    float FullDuration() const;

    bool TargetAlive() const { return !hasTarget || target.Alive(); }
    bool IsActive() const { return !killed && !completed; }

    void GoTo(float to);
    // Back to the state before it began, without callbacks (restarting loops of a sequence).
    void Rewind();
    // Jumps to the end (the end of the current play when looping forever) and completes.
    void CompleteNow();
    void Kill(bool complete);

protected:
    // Reads start values (the first time the tween begins).
    virtual void Begin() {}
    // Applies the play from time a to time b of one play (both within 0..PlayDuration).
    virtual void Advance(float a, float b) = 0;
    // Puts values back as they were when the tween began.
    virtual void RewindValues() = 0;
    // Whether the path matters (sequences) or only where it ends (value tweens).
    virtual bool HasPath() const { return false; }
    // A sequence restarting a loop puts its children back to their start.
    virtual void RestartPlay() {}

private:
    struct Split {
        int64_t loop;
        float local;
    };
    Split SplitPosition(float p) const;
    float MapLocal(int64_t loop, float local) const;
    void Move(float from, float to);
};

// A zero-length step of a sequence that runs a function when the sequence passes it going
// forward.
class CallbackCore final : public TweenCore {
public:
    explicit CallbackCore(std::function<void()> call) : call_(std::move(call)) {}
    float PlayDuration() const override { return 0; }

protected:
    void Advance(float, float) override {
        if (call_)
            call_();
    }
    void RewindValues() override {}

private:
    std::function<void()> call_;
};

}  // namespace detail
}  // namespace engine
