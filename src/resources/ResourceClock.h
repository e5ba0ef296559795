#pragma once

#include <cstdint>
#include <functional>

namespace resources {

// The high-resolution clock of the library's frame budget and idle times: ticks of 100 ns on
// the monotonic clock (engine::Stopwatch). Tests install their own tick source so that they
// can let 101 ms or 10,001 ms pass without waiting.
class ResourceClock {
public:
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    static int64_t Now();
    // Milliseconds between two tick counts.
    static int64_t ToMilliseconds(int64_t ticks) { return ticks * 1000 / TICKS_PER_SECOND; }

    // A tick source of the test's own; an empty function restores the stopwatch.
    static void SetTickSourceForTests(std::function<int64_t()> source);
};

}  // namespace resources
