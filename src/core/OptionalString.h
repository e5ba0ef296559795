#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace core {

// A string that can also be "none": none and "" are different values (a missing name is not
// an empty name), but both read as "" through Value().
class OptionalString {
public:
    OptionalString() = default;
    OptionalString(std::nullopt_t) {}
    OptionalString(std::string value) : value_(std::move(value)) {}
    OptionalString(std::string_view value) : value_(std::string(value)) {}
    // A null pointer is none.
    OptionalString(const char* value) {
        if (value)
            value_ = std::string(value);
    }

    bool IsNone() const { return !value_.has_value(); }
    bool HasValue() const { return value_.has_value(); }
    bool IsNullOrEmpty() const { return !value_ || value_->empty(); }

    // The text, or "" for none.
    const std::string& Value() const { return value_ ? *value_ : Empty(); }
    const std::optional<std::string>& AsOptional() const { return value_; }

    void Reset() { value_.reset(); }

    // None equals only none; text compares as text ("" is not none).
    friend bool operator==(const OptionalString& a, const OptionalString& b) {
        return a.value_ == b.value_;
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }

    std::optional<std::string> value_;
};

}  // namespace core
