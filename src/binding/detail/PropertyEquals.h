#pragma once

#include <cmath>
#include <concepts>
#include <type_traits>

namespace binding::detail {

// The default equality of a stored value's type: value equality where the type has ==
// (numbers, enumerations, texts, vectors; shared pointers by identity, so two nulls are
// equal), with NaN equal to NaN; a type without == always counts as changed.
template <class T>
bool PropertyEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

}  // namespace binding::detail
