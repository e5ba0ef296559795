/*
 * Looks up number separators by culture name in a fixed table and copies them into self-contained
 * CultureInfo values. Unlisted names fall back to the invariant separators.
 */
#include "core/CultureInfo.h"

#include <array>
#include <utility>

namespace core {

namespace {

struct KnownCulture {
    std::string_view name;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
};

// In UTF-8 this separator takes two bytes and the narrow one below takes three, which is why
// separators are strings and not single chars.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";            // U+00A0
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";  // U+202F

constexpr std::array<KnownCulture, 8> KnownCultures{{
    {"zh-CN", ".", ","},
    {"zh-TW", ".", ","},
    {"ja-JP", ".", ","},
    {"en-US", ".", ","},
    {"fr-FR", ",", NarrowNoBreakSpace},
    {"de-DE", ",", "."},
    {"es-ES", ",", "."},
    {"pt-PT", ",", NoBreakSpace},
}};

}  // namespace

CultureInfo::CultureInfo(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      groupSeparator_(std::move(groupSeparator)) {}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant("", ".", ",");
    return invariant;
}

// The match is exact and case-sensitive. "de-DE" gets "," and "." and so writes "1.234,5", while
// "de-de" keeps its own name but gets the invariant pair.
CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    for (const KnownCulture& known : KnownCultures)
        if (known.name == name)
            return CultureInfo(std::string(name), std::string(known.decimalSeparator),
                               std::string(known.groupSeparator));
    return CultureInfo(std::string(name), InvariantCulture().NumberDecimalSeparator(),
                       InvariantCulture().NumberGroupSeparator());
}

}  // namespace core
