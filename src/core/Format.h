#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/CultureInfo.h"
#include "core/FormatArg.h"

namespace core {

// Composite formatting of data texts: "{index}", "{index,alignment}", "{index:format}" and
// "{index,alignment:format}", with "{{" and "}}" for literal braces. A positive alignment
// pads on the left to that many characters, a negative one on the right. The format part
// is a numeric format for numbers (see NumberFormatter.h: "D2", "X8", "F2", "N0", "0.00",
// "#,##0", ...) and is ignored for texts and booleans. Without a format, floats and
// doubles are written in their shortest exact form ("0.1", "1.5", "100") and booleans as
// "True" / "False". Numbers use the invariant culture (a dot before the places) unless a
// culture is given first, whose decimal and group separators they then take.

// nullopt when the text is bad: an index with no argument, unbalanced braces, or a format
// the argument cannot take.
std::optional<std::string> TryFormatArgs(std::string_view format, std::span<const FormatArg> args);
std::optional<std::string> TryFormatArgs(const CultureInfo& culture, std::string_view format,
                                         std::span<const FormatArg> args);

// Never fails: a bad text is returned unchanged and a warning is logged.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
std::string FormatArgs(const CultureInfo& culture, std::string_view format,
                       std::span<const FormatArg> args);

// One value in one format, as "{0:format}" writes it; nullopt for a format it cannot take.
std::optional<std::string> TryFormatValue(const FormatArg& value, std::string_view format = {});
std::optional<std::string> TryFormatValue(const CultureInfo& culture, const FormatArg& value,
                                          std::string_view format = {});

template <class... Args>
std::optional<std::string> TryFormat(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
    return TryFormatArgs(format, boxed);
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
    return FormatArgs(format, boxed);
}

template <class... Args>
std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> boxed{FormatArg(args)...};
    return FormatArgs(culture, format, boxed);
}

}  // namespace core
