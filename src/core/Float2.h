#pragma once

namespace core {

// A plain pair of floats for 2D values among the core constants (ranges written as
// (min, max)). It carries no math; engine code converts it where it needs a vector.
struct Float2 {
    float x = 0;
    float y = 0;

    friend constexpr bool operator==(const Float2&, const Float2&) = default;
};

}  // namespace core
