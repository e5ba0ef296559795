#pragma once

#include <cstdint>
#include <random>

namespace services {

// The server's own pseudo-random generator, kept apart from the engine's global one so the
// daily-mission and gacha draws do not depend on what gameplay drew. Seeded once; the same
// seed always gives the same draws on every platform.
class ServerRandom {
public:
    explicit ServerRandom(int32_t seed = 0) : engine_(static_cast<uint32_t>(seed)) {}

    // Uniform integer in [minValue, maxValue); minValue when the range is empty.
    int32_t Next(int32_t minValue, int32_t maxValue);

private:
    std::mt19937 engine_;
};

}  // namespace services
