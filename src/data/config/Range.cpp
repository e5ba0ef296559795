#include "data/config/Range.h"

#include <cmath>
#include <limits>

#include "engine/system/Random.h"

namespace data {

float Range::RangeValue() const {
    return engine::Random::Range(MinValue, MaxValue);
}

int Range::RangeValue2Int() const {
    // nearbyint rounds halves to even in the default rounding mode. A draw outside the int
    // range (a table of huge bounds) is held at its end rather than overflowing.
    const double rounded = std::nearbyint(static_cast<double>(RangeValue()));
    if (!(rounded > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(rounded < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

float Range::Amount() const {
    return std::fabs(MaxValue - MinValue) + 1.0f;
}

}  // namespace data
