#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/OptionalString.h"

namespace binding {

// The name a property-changed notification carries: a property's exact name, or none,
// which means that every property of the sender may have changed. It only views the
// caller's text for the length of the call, so a subscriber that keeps it must copy it.
class PropertyName {
public:
    constexpr PropertyName() = default;
    constexpr PropertyName(std::nullopt_t) {}
    // A null pointer is none.
    constexpr PropertyName(const char* text) : text_(text ? text : ""), none_(text == nullptr) {}
    constexpr PropertyName(std::string_view text) : text_(text), none_(false) {}
    PropertyName(const std::string& text) : text_(text), none_(false) {}
    PropertyName(const core::OptionalString& name) : text_(name.Value()), none_(name.IsNone()) {}

    static constexpr PropertyName None() { return {}; }

    constexpr bool IsNone() const { return none_; }
    // The text; "" for none.
    constexpr std::string_view Text() const { return text_; }
    // True when this is the property called `name` (never for none).
    constexpr bool Is(std::string_view name) const { return !none_ && text_ == name; }

    friend constexpr bool operator==(PropertyName a, PropertyName b) {
        return a.none_ == b.none_ && a.text_ == b.text_;
    }

private:
    std::string_view text_;
    bool none_ = true;
};

}  // namespace binding
