/*
 * Computes path hashes and the normalised text behind them. Both hash loops and GetUniquePath go
 * through NormalisedUnit, so two spellings with equal normalised text also hash alike.
 */
#include "resources/ResourceHash.h"

#include <unordered_set>

#include "resources/LowerCaseTable.h"
#include "resources/Utf.h"

namespace resources {

namespace {

char16_t NormalisedUnit(char16_t unit) {
    return unit == u'\\' ? u'/' : LowerCaseUnit(unit);
}

}  // namespace

std::u16string ResourceHash::ms_strBuilder;

uint64_t ResourceHash::FNVHashForPath(std::u16string_view units) {
    uint64_t h = FNV_offset_basis;
    for (char16_t u : units) {
        // Multiplying before the XOR is what makes this FNV-1; swapping the two steps would change
        // the hashes. A whole 16-bit unit is mixed in at once, not its two bytes.
        h *= FNV_prime;
        h ^= static_cast<uint16_t>(NormalisedUnit(u));
    }
    return h;
}

uint64_t ResourceHash::FNVHashForPath(std::string_view str) {
    uint64_t h = FNV_offset_basis;
    ForEachUtf16Unit(str, [&h](char16_t u) {
        h *= FNV_prime;
        h ^= static_cast<uint16_t>(NormalisedUnit(u));
    });
    return h;
}

uint64_t ResourceHash::FNVHashForPath(const char* str) {
    return str ? FNVHashForPath(std::string_view(str)) : 0;
}

const std::string& ResourceHash::GetUniquePath(std::string_view str) {
    static std::unordered_set<std::string> interned;
    ms_strBuilder.clear();
    for (char16_t u : Utf8ToUtf16(str))
        ms_strBuilder.push_back(NormalisedUnit(u));
    // Set elements do not move when the table grows, so references returned earlier stay good.
    return *interned.insert(Utf16ToUtf8(ms_strBuilder)).first;
}

}  // namespace resources
