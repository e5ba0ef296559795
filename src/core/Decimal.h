#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/CultureInfo.h"

namespace core {

// An exact decimal number: a 96-bit unsigned coefficient, a sign and a scale of 0..28
// decimal places (value = +/- coefficient / 10^scale). Money and prices use it so that
// 0.1 + 0.2 is exactly 0.3. Text is read and written directly, never through a double, and
// the scale is kept: "1.50" reads and prints as "1.50" and equals "1.5".
//
// Results that need more than 96 bits or more than 28 places are rounded to the nearest
// representable value, ties to the even coefficient; a result too large for 96 bits with no
// places left throws std::overflow_error.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;

    // Any integer converts exactly. Floating-point values do not convert implicitly: parse
    // the text instead, so no binary rounding error creeps in.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value) {
        if constexpr (std::is_signed_v<T>) {
            negative_ = value < 0;
            coefficient_ = negative_ ? static_cast<Coefficient>(-(static_cast<__int128>(value)))
                                     : static_cast<Coefficient>(value);
        } else {
            coefficient_ = static_cast<Coefficient>(value);
        }
    }
    template <std::floating_point T>
    Decimal(T) = delete;

    // Reads [whitespace][+|-]digits[.digits][whitespace] in the invariant culture (a dot
    // separates the places). Parse throws std::invalid_argument on bad text and on values
    // beyond the range; TryParse returns nullopt instead. Digits beyond 28 places are rounded.
    static Decimal Parse(std::string_view text);
    static std::optional<Decimal> TryParse(std::string_view text);

    // The shortest text that keeps the scale, e.g. "-3.5", "0.10", "100".
    std::string ToString() const;
    // Text in a numeric format ("0.00", "#", "F2", "N0", ...), rounding half away from zero.
    // ToString throws std::invalid_argument for a bad format; TryToString returns nullopt.
    std::string ToString(std::string_view format) const;
    std::optional<std::string> TryToString(std::string_view format) const;
    // The same with the culture's decimal and group separators.
    std::optional<std::string> TryToString(std::string_view format,
                                           const CultureInfo& culture) const;

    // The nearest double (read from the exact text, so correctly rounded).
    double ToDouble() const;

    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return coefficient_ == 0; }

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    // Sums keep the larger scale; products add the scales.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);

    // Compares values: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) {
        return (a <=> b) == std::strong_ordering::equal;
    }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MaxValue;  // 79228162514264337593543950335
    static const Decimal MinValue;  // -79228162514264337593543950335

private:
    using Coefficient = unsigned __int128;
    static constexpr Coefficient MaxCoefficient = (static_cast<Coefficient>(1) << 96) - 1;

    constexpr Decimal(Coefficient coefficient, int scale, bool negative)
        : coefficient_(coefficient),
          scale_(static_cast<uint8_t>(scale)),
          negative_(negative && coefficient != 0) {}

    friend class DecimalAccess;

    Coefficient coefficient_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MaxValue{Decimal::MaxCoefficient, 0, false};
inline constexpr Decimal Decimal::MinValue{Decimal::MaxCoefficient, 0, true};

}  // namespace core
