#pragma once

#include <chrono>

namespace engine {

// Where frame times come from: real time for the game, a hand-driven clock for tests and
// for fixed-step runs.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin, never decreasing.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
