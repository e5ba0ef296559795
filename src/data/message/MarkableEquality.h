#pragma once

#include <cmath>
#include <type_traits>

namespace data {

// Whether a setter sees a new value as a change: the values' own equality. Numbers,
// booleans and enumerations compare by value (two NaNs count as equal, so a NaN is not
// re-marked on every call); core::OptionalString keeps none and "" apart; core::DateTime
// compares its ticks only; std::shared_ptr and raw pointers (nested messages, dictionaries)
// compare by identity, so another object with equal contents is a change.
template <class T>
bool MarkableEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

}  // namespace data
