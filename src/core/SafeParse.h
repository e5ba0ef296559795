#pragma once

#include <cstdint>
#include <string_view>

#include "engine/fields/Enum.h"

namespace core::CommonComponent {

// Parsing with a fallback, in the invariant culture: each function sets `result` to the
// parsed value and returns true, or sets it to `defaultValue` and returns false.
// Integers: [white space][+|-]digits[white space]. Floats: [white space][+|-]digits with
// an optional "." fraction, "," group separators in the whole part and an exponent, or
// "Infinity" / "NaN" (any case); a value beyond the type's range fails. Booleans: "true" or
// "false" in any case, surrounding white space allowed.
class SafeParse {
public:
    SafeParse() = delete;

    static bool ParseToInt(std::string_view text, int32_t defaultValue, int32_t& result);
    static bool ParseToUint(std::string_view text, uint32_t defaultValue, uint32_t& result);
    static bool ParseToInt64(std::string_view text, int64_t defaultValue, int64_t& result);
    static bool ParseToUint64(std::string_view text, uint64_t defaultValue, uint64_t& result);
    static bool ParseToFloat(std::string_view text, float defaultValue, float& result);
    static bool ParseToDouble(std::string_view text, double defaultValue, double& result);
    static bool ParseToBool(std::string_view text, bool defaultValue, bool& result);

    // A declared name (exactly, or in any case when asked), a number, or for flag sets a
    // comma-separated list of names.
    template <engine::DeclaredEnum T>
    static bool ParseToEnum(std::string_view text, bool ignoreCase, T defaultValue, T& result) {
        if (auto value = engine::EnumFromString<T>(text, ignoreCase)) {
            result = *value;
            return true;
        }
        result = defaultValue;
        return false;
    }
};

}  // namespace core::CommonComponent
