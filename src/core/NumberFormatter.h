#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/CultureInfo.h"

// Numeric formatting, shared by the composite formatter and
// Decimal. Standard formats are a letter with an optional precision ("D2", "X8", "F2",
// "N0", "G", "E3", "P1", "C", "R"); anything else is a custom format built from "0", "#",
// ".", ",", "%", "E+0", quoted text and literal characters, with up to three sections
// separated by ";". The culture gives the decimal and group separators (the invariant
// culture unless asked). Rounding is half away from zero on the exact decimal digits. Every
// function returns nullopt for a format it cannot apply (an unknown letter, "D" on a
// fractional number, an unterminated quote, a precision above 999).
namespace core::detail {

enum class NumberKind { Integer, Single, Double, Decimal };

// A number as decimal digits: value = 0.<digits> x 10^scale.
struct NumberBuffer {
    NumberKind kind = NumberKind::Integer;
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int scale = 0;
};

// Formats an integer whose natural width is `bits` (32 or 64: hex writes negative values
// in two's complement of that width).
std::optional<std::string> FormatSigned(
    int64_t value, int bits, std::string_view format,
    const CultureInfo& culture = CultureInfo::InvariantCulture());
std::optional<std::string> FormatUnsigned(
    uint64_t value, std::string_view format,
    const CultureInfo& culture = CultureInfo::InvariantCulture());

// Formats a double, or a float when `single` is set. No format, "G" and "R" give the
// shortest text that reads back to the same value ("0.1", "1.5", "1E+17").
std::optional<std::string> FormatFloating(
    double value, bool single, std::string_view format,
    const CultureInfo& culture = CultureInfo::InvariantCulture());

// Formats a number already in digits (decimals). No format and a bare "G" are the caller's.
std::optional<std::string> FormatDigits(
    NumberBuffer number, std::string_view format,
    const CultureInfo& culture = CultureInfo::InvariantCulture());

}  // namespace core::detail
