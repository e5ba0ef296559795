/*
 * Converts text to numbers and booleans in two stages. A parser first gives an optional value that
 * is empty on failure; Assign then fills the caller's result and makes the success flag. Integers
 * are read as a sign and an unsigned 64-bit magnitude, then checked against the target type, while
 * floats are copied into a plain form that from_chars accepts.
 */
#include "core/SafeParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace core::CommonComponent {

namespace {

std::string_view Trim(std::string_view s) {
    // The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage
    // return. NUL counts as padding too, at either end.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, so a char above 127 must
               // be made unsigned first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsDigits(std::string_view s) {
    // all_of is true for an empty range; the explicit check is what rejects blank text and a lone
    // sign.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsDigits(text))
        return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The text is all digits by now, so what fails here is a magnitude beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative) {
        // "-0" is valid even for unsigned types. It must leave before `magnitude - 1` below, which
        // would wrap around for zero.
        if (magnitude == 0)
            return T{0};
        if constexpr (std::is_unsigned_v<T>) {
            return std::nullopt;
        } else {
            // The negative side reaches one further than the positive: for int32_t the limit is
            // 2147483648, so "-2147483648" parses and "-2147483649" fails.
            const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit)
                return std::nullopt;
            // The lowest int64_t has magnitude 9223372036854775808, which int64_t cannot hold.
            // Taking one off before negating and one more after gives -9223372036854775807 - 1
            // without overflow.
            return static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
        }
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(magnitude);
}

template <class T>
bool Assign(std::optional<T> parsed, T defaultValue, T& result) {
    // `result` is written on failure too, so the caller never keeps its earlier value.
    result = parsed.value_or(defaultValue);
    return parsed.has_value();
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(body, "NaN"))
        return std::numeric_limits<T>::quiet_NaN();

    // Group separators are allowed only in the whole part; from_chars takes the rest.
    std::string plain;
    plain.reserve(body.size() + 1);
    // Only a minus is copied, because from_chars rejects a leading plus.
    if (negative)
        plain += '-';
    bool inWholePart = true;
    bool sawDigit = false;
    char previous = '\0';
    for (char c : body) {
        // Separators are dropped without checking group sizes: "1,234.5" becomes "1234.5", and
        // "1,2,3" reads as 123. A comma before the first digit or after the point falls through to
        // the rejection below.
        if (c == ',' && inWholePart && sawDigit) {
            previous = c;
            continue;
        }
        if (c == '.' || c == 'e' || c == 'E')
            inWholePart = false;
        // A sign counts only directly after the exponent letter, so "1e-3" passes and "1-3" fails.
        const bool exponentSign = (c == '+' || c == '-') && (previous == 'e' || previous == 'E');
        if (c >= '0' && c <= '9')
            sawDigit = true;
        else if (c != '.' && c != 'e' && c != 'E' && !exponentSign)
            return std::nullopt;  // no hex floats, no "inf" shorthands, no stray signs
        plain += c;
        previous = c;
    }
    if (!sawDigit)
        return std::nullopt;
    T value = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    // The loop checks characters, not their order. For "1.2.3" or "1e" from_chars stops early and
    // `end` differs from `last`; "1e400" is out of range for a double.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

bool SafeParse::ParseToInt(std::string_view text, int32_t defaultValue, int32_t& result) {
    return Assign(ParseInteger<int32_t>(text), defaultValue, result);
}

bool SafeParse::ParseToUint(std::string_view text, uint32_t defaultValue, uint32_t& result) {
    return Assign(ParseInteger<uint32_t>(text), defaultValue, result);
}

bool SafeParse::ParseToInt64(std::string_view text, int64_t defaultValue, int64_t& result) {
    return Assign(ParseInteger<int64_t>(text), defaultValue, result);
}

bool SafeParse::ParseToUint64(std::string_view text, uint64_t defaultValue, uint64_t& result) {
    return Assign(ParseInteger<uint64_t>(text), defaultValue, result);
}

bool SafeParse::ParseToDouble(std::string_view text, double defaultValue, double& result) {
    return Assign(ParseFloating<double>(text), defaultValue, result);
}

bool SafeParse::ParseToFloat(std::string_view text, float defaultValue, float& result) {
    return Assign(ParseFloating<float>(text), defaultValue, result);
}

bool SafeParse::ParseToBool(std::string_view text, bool defaultValue, bool& result) {
    const std::string_view trimmed = Trim(text);
    // Stays empty for other words, including "1" and "0", which therefore give the default.
    std::optional<bool> parsed;
    if (EqualsIgnoreCase(trimmed, "true"))
        parsed = true;
    else if (EqualsIgnoreCase(trimmed, "false"))
        parsed = false;
    return Assign(parsed, defaultValue, result);
}

}  // namespace core::CommonComponent
