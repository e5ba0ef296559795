/*
 * Builds one string from a composite format text and its boxed arguments in a single left-to-right
 * pass. Compose parses the text, has TryFormatValue write each item's argument by its boxed type,
 * and pads the result. Both public families share that parser: TryFormatArgs drops the failure
 * reason and returns nullopt, while FormatArgs logs the reason and hands the format text back. The
 * overloads without a culture forward to those with one, passing the invariant culture.
 */
#include "core/Format.h"

#include <type_traits>

#include "core/CoreLog.h"
#include "core/NumberFormatter.h"

namespace core {
namespace {

// Limits that keep bad data text from asking for huge allocations.
constexpr std::size_t MaxIndex = 1'000'000;
constexpr std::size_t MaxAlignment = 100'000;

struct FormatError {
    std::string reason;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters as a reader counts them: UTF-8 continuation bytes do not count.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // A continuation byte has 10 as its top two bits: "é" is C3 A9, where C3 masks to C0 and
        // counts, and A9 masks to 80 and does not, so the result is 1.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Sets `error` on every path that returns nullopt and leaves it untouched on success. Text
// composed before a failure is discarded, so a caller gets the whole result or nothing.
std::optional<std::string> Compose(const CultureInfo& culture, std::string_view format,
                                   std::span<const FormatArg> args, FormatError& error) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const std::size_t n = format.size();
    auto skipSpaces = [&] {
        while (i < n && format[i] == ' ')
            ++i;
    };
    while (i < n) {
        const char c = format[i];
        // An item consumes its own closing brace further down, so a '}' seen here is outside any
        // item and has to be doubled.
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            error.reason = "a '}' with no matching '{'";
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Tested before an item is parsed, so "{{0}}" comes out as the literal "{0}" and uses no
        // argument.
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // {index[,alignment][:format]}
        if (i >= n || !IsDigit(format[i])) {
            error.reason = "a '{' not followed by an argument index";
            return std::nullopt;
        }
        std::size_t index = 0;
        while (i < n && IsDigit(format[i])) {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked after each digit, so a long run of digits stops here well before the
            // multiplication could overflow.
            if (index > MaxIndex) {
                error.reason = "an argument index out of range";
                return std::nullopt;
            }
            ++i;
        }
        // Spaces may follow the index, the comma and the width, as in "{0 , -5 }". They are not
        // skipped after '{' or between '-' and the digits, so "{ 0}" and "{0,- 5}" fail.
        skipSpaces();
        long alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            bool leftAlign = false;
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !IsDigit(format[i])) {
                error.reason = "an alignment without digits";
                return std::nullopt;
            }
            std::size_t width = 0;
            while (i < n && IsDigit(format[i])) {
                width = width * 10 + static_cast<std::size_t>(format[i] - '0');
                if (width > MaxAlignment) {
                    error.reason = "an alignment too large";
                    return std::nullopt;
                }
                ++i;
            }
            skipSpaces();
            // The sign carries the side and the magnitude the width. MaxAlignment keeps the value
            // within even a 32-bit long.
            alignment = leftAlign ? -static_cast<long>(width) : static_cast<long>(width);
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            // The format runs to the first '}' and keeps its spaces. Braces cannot be escaped in
            // it: "{0:X}}" closes at the first '}' and then fails on the second.
            const std::size_t start = ++i;
            while (i < n && format[i] != '}' && format[i] != '{')
                ++i;
            if (i < n && format[i] == '{') {
                error.reason = "a '{' inside a format item";
                return std::nullopt;
            }
            itemFormat = format.substr(start, i - start);
        }
        // Catches both a text that ends inside an item and stray characters after the index or
        // width, as in "{0 x}".
        if (i >= n || format[i] != '}') {
            error.reason = "a format item without its closing '}'";
            return std::nullopt;
        }
        ++i;
        // Checked only once the item is complete, so a syntax error within an item is reported
        // before a missing argument.
        if (index >= args.size()) {
            error.reason = "argument index " + std::to_string(index) + " with only " +
                           std::to_string(args.size()) + " argument(s)";
            return std::nullopt;
        }
        std::optional<std::string> text = TryFormatValue(culture, args[index], itemFormat);
        if (!text) {
            error.reason = "format \"" + std::string(itemFormat) + "\" does not fit argument " +
                           std::to_string(index);
            return std::nullopt;
        }
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        const std::size_t length = CharacterCount(*text);
        // The comparison keeps the unsigned subtraction from wrapping; a text longer than the
        // width is written in full. For "42", "{0,5}" pads 5 - 2 = 3 spaces on the left and
        // "{0,-5}" the same 3 on the right.
        const std::size_t padding = width > length ? width - length : 0;
        if (alignment > 0)
            out.append(padding, ' ');
        out += *text;
        if (alignment < 0)
            out.append(padding, ' ');
    }
    return out;
}

}  // namespace

std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format) {
    return TryFormatValue(CultureInfo::InvariantCulture(), value, format);
}

std::optional<std::string> TryFormatValue(const CultureInfo& culture, const FormatArg& value,
                                          std::string_view format) {
    // The lambda is instantiated for each alternative of FormatArg::Value, and `if constexpr`
    // keeps only the matching branch. The final else takes whatever is not listed, now Decimal, so
    // a new alternative needs its own branch or a matching TryToString.
    return std::visit(
        [&culture, format](const auto& v) -> std::optional<std::string> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                // The bit count keeps the boxed width known to the formatter, which matters for a
                // negative number in hexadecimal: -1 has eight F digits in 32 bits and sixteen in
                // 64.
                return detail::FormatSigned(v, 32, format, culture);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return detail::FormatSigned(v, 64, format, culture);
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                return detail::FormatUnsigned(v, format, culture);
            } else if constexpr (std::is_same_v<T, float>) {
                return detail::FormatFloating(v, true, format, culture);
            } else if constexpr (std::is_same_v<T, double>) {
                return detail::FormatFloating(v, false, format, culture);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The format is not looked at, so an item such as "{0:D2}" cannot fail on a text
                // argument.
                return v;
            } else {
                return v.TryToString(format, culture);
            }
        },
        value.Get());
}

std::optional<std::string> TryFormatArgs(std::string_view format, std::span<const FormatArg> args) {
    return TryFormatArgs(CultureInfo::InvariantCulture(), format, args);
}

std::optional<std::string> TryFormatArgs(const CultureInfo& culture, std::string_view format,
                                         std::span<const FormatArg> args) {
    FormatError error;
    return Compose(culture, format, args, error);
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    return FormatArgs(CultureInfo::InvariantCulture(), format, args);
}

std::string FormatArgs(const CultureInfo& culture, std::string_view format,
                       std::span<const FormatArg> args) {
    FormatError error;
    std::optional<std::string> text = Compose(culture, format, args, error);
    if (text)
        return std::move(*text);
    // The fallback is the raw format text, so doubled braces stay doubled and no item is filled
    // in, not even those that came before the error.
    detail::Warn("Bad format text \"" + std::string(format) + "\": " + error.reason);
    return std::string(format);
}

}  // namespace core
