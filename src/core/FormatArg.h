#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/Decimal.h"
#include "core/OptionalString.h"

namespace core {

// One argument of the composite formatter, boxed into the few kinds it knows how to write.
// Signed integers up to 32 bits box as int32 (so "X" writes them in 32-bit two's
// complement), unsigned ones up to 32 bits and 64-bit signed ones as int64, 64-bit unsigned
// ones as uint64; a char is a one-character text; every string kind is copied as text (a
// null `const char*` and a none OptionalString are "").
class FormatArg {
public:
    using Value =
        std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::string, Decimal>;

    template <class T>
    requires std::same_as<T, bool> FormatArg(T value) : value_(value) {}

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : value_(Box(value)) {}

    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(const OptionalString& value) : value_(value.Value()) {}
    FormatArg(const Decimal& value) : value_(value) {}

    const Value& Get() const { return value_; }

private:
    template <std::integral T>
    static Value Box(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                return static_cast<int32_t>(value);
            } else {
                return static_cast<int64_t>(value);
            }
        } else if constexpr (sizeof(T) <= 4) {
            return static_cast<int64_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    }

    Value value_;
};

}  // namespace core
