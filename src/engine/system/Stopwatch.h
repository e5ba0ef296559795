#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Measures elapsed time on the monotonic clock. Time accumulates across Start/Stop pairs
// until Reset. Not synchronised: use one stopwatch per thread.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;
    // One tick is 100 ns.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static Stopwatch StartNew() {
        Stopwatch stopwatch;
        stopwatch.Start();
        return stopwatch;
    }

    void Start() {
        if (!running_) {
            startedAt_ = Clock::now();
            running_ = true;
        }
    }

    void Stop() {
        if (running_) {
            accumulated_ += Clock::now() - startedAt_;
            running_ = false;
        }
    }

    // Stops and clears the elapsed time.
    void Reset() {
        accumulated_ = Clock::duration::zero();
        running_ = false;
    }

    // Clears the elapsed time and starts again.
    void Restart() {
        Reset();
        Start();
    }

    bool IsRunning() const { return running_; }

    Clock::duration ElapsedDuration() const {
        return running_ ? accumulated_ + (Clock::now() - startedAt_) : accumulated_;
    }

    std::int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(ElapsedDuration()).count();
    }

    std::int64_t ElapsedTicks() const {
        return std::chrono::duration_cast<Ticks>(ElapsedDuration()).count();
    }

    // Elapsed time in seconds.
    double Elapsed() const { return std::chrono::duration<double>(ElapsedDuration()).count(); }

private:
    Clock::duration accumulated_ = Clock::duration::zero();
    Clock::time_point startedAt_{};
    bool running_ = false;
};

}  // namespace engine
