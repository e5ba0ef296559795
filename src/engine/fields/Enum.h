#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// The declared names of an enumeration, and whether its values combine as flags.
class EnumDescription {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };

    // `names` is the stringised enumerator list ("A, B, C"); `values` in the same order.
    template <class E, size_t N>
    static EnumDescription Make(std::string_view names, const E (&values)[N], bool flags) {
        std::vector<int64_t> v;
        for (E e : values)
            v.push_back(static_cast<int64_t>(e));
        return EnumDescription(names, v, flags);
    }

    bool IsFlags() const { return flags_; }
    const std::vector<Entry>& Entries() const { return entries_; }

    // A name for the value: the declared name; for flags the set names joined by ", ";
    // an undeclared value is written as its number.
    std::string ToString(int64_t value) const;
    // Accepts a declared name (exactly, or without case when asked), a number, and for flags
    // a comma-separated list of names.
    std::optional<int64_t> Parse(std::string_view text, bool ignoreCase = false) const;

private:
    EnumDescription(std::string_view names, const std::vector<int64_t>& values, bool flags);
    const Entry* FindName(std::string_view name, bool ignoreCase) const;

    std::vector<Entry> entries_;
    bool flags_;
};

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires(const E* p) {
    { DescribeEnum(p) } -> std::same_as<const EnumDescription&>;
};

template <DeclaredEnum E>
const EnumDescription& EnumInfo() {
    return DescribeEnum(static_cast<const E*>(nullptr));
}

template <DeclaredEnum E>
std::string EnumToString(E value) {
    return EnumInfo<E>().ToString(static_cast<int64_t>(value));
}

template <DeclaredEnum E>
std::optional<E> EnumFromString(std::string_view text, bool ignoreCase = false) {
    auto v = EnumInfo<E>().Parse(text, ignoreCase);
    if (!v)
        return std::nullopt;
    return static_cast<E>(*v);
}

}  // namespace engine

// Declares the names of an enumeration, at namespace scope next to it (for an enumeration
// inside a class, after the class):  ENGINE_ENUM(LoadSceneMode, Single, Additive)
#define ENGINE_ENUM(Type, ...) ENGINE_ENUM_DESCRIPTION(Type, false, __VA_ARGS__)
// The same for flag sets, whose values combine with |.
#define ENGINE_FLAGS(Type, ...) ENGINE_ENUM_DESCRIPTION(Type, true, __VA_ARGS__)

#define ENGINE_ENUM_DESCRIPTION(Type, isFlags, ...)                                \
    inline const ::engine::EnumDescription& DescribeEnum(const Type*) {            \
        static const ::engine::EnumDescription description = [] {                  \
            using enum Type;                                                       \
            const Type values[] = {__VA_ARGS__};                                   \
            return ::engine::EnumDescription::Make(#__VA_ARGS__, values, isFlags); \
        }();                                                                       \
        return description;                                                        \
    }
