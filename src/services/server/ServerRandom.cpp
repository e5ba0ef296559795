#include "services/server/ServerRandom.h"

namespace services {

int32_t ServerRandom::Next(int32_t minValue, int32_t maxValue) {
    if (maxValue <= minValue)
        return minValue;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    // Scales a 32-bit draw onto the range (no modulo, so the result only needs the
    // generator's defined output, not a library's distribution).
    const uint64_t scaled = (static_cast<uint64_t>(engine_()) * range) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(minValue) + static_cast<int64_t>(scaled));
}

}  // namespace services
