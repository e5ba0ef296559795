#pragma once

#include <tuple>

#include "engine/fields/Fields.h"

namespace data {

// A closed interval of a table: seconds between two swings, the amount of a box's card.
struct Range {
    float MinValue = 0;
    float MaxValue = 0;

    // A uniform draw between the ends, both included, from the engine's generator.
    float RangeValue() const;
    // The same draw rounded to the nearest integer, halves to the even neighbour.
    int RangeValue2Int() const;
    // |MaxValue - MinValue| + 1.
    float Amount() const;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("MinValue", &Range::MinValue),
                               engine::Field("MaxValue", &Range::MaxValue));
    }
};

}  // namespace data
