#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Dictionary.h"
#include "core/JsonOptions.h"
#include "core/JsonReadContext.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

// How values map to JSON. Every type is written and read through the same rules:
//   - bool, integers, floats: JSON booleans and numbers (floats in their shortest exact
//     form, NaN and infinities as the texts "NaN", "Infinity", "-Infinity"). Numbers are
//     read from numbers or from texts holding a number; a whole-number member refuses a
//     fraction or a value outside its range.
//   - std::string: text (null reads as ""). std::optional<T>: null when empty.
//   - enumerations: their numbers, or their declared names when asked for; read from a
//     number or a declared name in any case (flag sets also from "A, B").
//   - std::vector: arrays. std::map and core::Dictionary with text, integer or enumeration
//     keys: objects (keys as texts, enumeration keys by name).
//   - declared types (engine::Field lists): objects with their members in declared order.
//     Reading matches each key to a member by its exact name first, then without case;
//     unknown keys are ignored and missing keys leave members as they are. null resets the
//     value to its default.
//   - anything else through a JsonAdapter<T> specialisation (see JsonAdapters.h for the core
//     and engine value types).
namespace core {

using JsonNode = nlohmann::ordered_json;

// Specialise for a type that needs a form of its own:
//     template <> struct JsonAdapter<Money> {
//         static JsonNode Write(const Money& value, const JsonWriteSettings& settings);
//         static void Read(Money& out, const JsonNode& node, JsonReadContext& context);
//     };
template <class T>
struct JsonAdapter;

template <class T>
concept JsonAdapted = requires(const T& value, T& out, const JsonNode& node,
                               const JsonWriteSettings& settings, JsonReadContext& context) {
    { JsonAdapter<T>::Write(value, settings) } -> std::convertible_to<JsonNode>;
    JsonAdapter<T>::Read(out, node, context);
};

template <class T>
JsonNode ToJsonNode(const T& value, const JsonWriteSettings& settings = {});
template <class T>
void FromJsonNode(T& out, const JsonNode& node, JsonReadContext& context);

namespace detail {

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool IsStdMap = false;
template <class K, class V, class C, class A>
inline constexpr bool IsStdMap<std::map<K, V, C, A>> = true;

template <class T>
inline constexpr bool IsDictionary = false;
template <class K, class V, class H, class E>
inline constexpr bool IsDictionary<Dictionary<K, V, H, E>> = true;

template <class T>
inline constexpr bool AlwaysFalse = false;

// Leaf readers and writers (JsonValue.cpp).
JsonNode WriteDouble(double value);
JsonNode WriteSingle(float value);
double ReadDouble(const JsonNode& node, JsonReadContext& context);
float ReadSingle(const JsonNode& node, JsonReadContext& context);
int64_t ReadSigned(const JsonNode& node, JsonReadContext& context, int64_t min, int64_t max);
uint64_t ReadUnsigned(const JsonNode& node, JsonReadContext& context, uint64_t max);
bool ReadBool(const JsonNode& node, JsonReadContext& context);
std::string ReadString(const JsonNode& node, JsonReadContext& context);
// A declared enumeration's value from its name (any case) or number.
int64_t ReadEnumText(const std::string& text, const engine::EnumDescription* names,
                     JsonReadContext& context, int64_t min, int64_t max);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// "expected <what>, found <kind of node>".
[[noreturn]] void FailKind(const JsonNode& node, JsonReadContext& context, std::string_view what);

template <class E>
JsonNode WriteEnum(E value, const JsonWriteSettings& settings) {
    using U = std::underlying_type_t<E>;
    if constexpr (engine::DeclaredEnum<E>) {
        if (settings.enumsAsNames) {
            std::string name = engine::EnumToString(value);
            // An undeclared value has no name and stays a number.
            if (name != std::to_string(static_cast<int64_t>(value)))
                return JsonNode(std::move(name));
        }
    }
    if constexpr (std::is_signed_v<U>)
        return JsonNode(static_cast<int64_t>(value));
    else
        return JsonNode(static_cast<uint64_t>(value));
}

template <class E>
void ReadEnum(E& out, const JsonNode& node, JsonReadContext& context) {
    using U = std::underlying_type_t<E>;
    constexpr int64_t min = static_cast<int64_t>(std::numeric_limits<U>::min());
    constexpr int64_t max = static_cast<uint64_t>(std::numeric_limits<U>::max()) >
                                    static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                ? std::numeric_limits<int64_t>::max()
                                : static_cast<int64_t>(std::numeric_limits<U>::max());
    if (node.is_string()) {
        const engine::EnumDescription* names = nullptr;
        if constexpr (engine::DeclaredEnum<E>)
            names = &engine::EnumInfo<E>();
        out = static_cast<E>(
            ReadEnumText(node.get_ref<const std::string&>(), names, context, min, max));
    } else if (node.is_number()) {
        if constexpr (std::is_signed_v<U>)
            out = static_cast<E>(ReadSigned(node, context, min, max));
        else
            out = static_cast<E>(ReadUnsigned(node, context, std::numeric_limits<U>::max()));
    } else {
        FailKind(node, context, "an enumeration name or number");
    }
}

// Map keys are written as texts.
template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (engine::DeclaredEnum<K>)
            return engine::EnumToString(key);
        else
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        return std::to_string(key);
    } else {
        static_assert(AlwaysFalse<K>, "map keys must be texts, integers or enumerations");
    }
}

template <class K>
K KeyFromText(const std::string& text, JsonReadContext& context) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        FromJsonNode(key, JsonNode(text), context);
        return key;
    }
}

// Reads the members of a declared type: each key goes to the member of exactly that name,
// else to the first member whose name matches without case; other keys are skipped.
template <engine::HasFields T>
void ReadFields(T& object, const JsonNode& node, JsonReadContext& context) {
    if (node.is_null()) {
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) {
            object = T{};
            return;
        } else {
            FailKind(node, context, "an object");
        }
    }
    if (!node.is_object())
        FailKind(node, context, "an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        bool matched = false;
        auto readMatching = [&](bool ignoreCase) {
            engine::ForEachField(object, [&](std::string_view name, auto& member) {
                if (matched || !(ignoreCase ? EqualsIgnoreCase(name, key) : name == key))
                    return;
                matched = true;
                JsonReadContext::Scope scope(context, std::string(name));
                FromJsonNode(member, it.value(), context);
            });
        };
        readMatching(false);
        if (!matched)
            readMatching(true);
    }
}

}  // namespace detail

template <class T>
JsonNode ToJsonNode(const T& value, const JsonWriteSettings& settings) {
    if constexpr (JsonAdapted<T>) {
        return JsonAdapter<T>::Write(value, settings);
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonNode(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return JsonNode(static_cast<int64_t>(value));
        else
            return JsonNode(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::WriteSingle(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::WriteDouble(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonNode(value);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::WriteEnum(value, settings);
    } else if constexpr (detail::IsOptional<T>) {
        return value ? ToJsonNode(*value, settings) : JsonNode(nullptr);
    } else if constexpr (engine::IsVector<T>) {
        JsonNode array = JsonNode::array();
        for (const auto& item : value)
            array.push_back(ToJsonNode(static_cast<const typename T::value_type&>(item), settings));
        return array;
    } else if constexpr (detail::IsStdMap<T> || detail::IsDictionary<T>) {
        JsonNode object = JsonNode::object();
        for (const auto& [key, item] : value)
            object[detail::KeyToText(key)] = ToJsonNode(item, settings);
        return object;
    } else if constexpr (engine::HasFields<T>) {
        JsonNode object = JsonNode::object();
        engine::ForEachField(value, [&](std::string_view name, const auto& member) {
            object[std::string(name)] = ToJsonNode(member, settings);
        });
        return object;
    } else {
        static_assert(detail::AlwaysFalse<T>,
                      "no JSON form for this type: declare its fields or add a JsonAdapter");
    }
}

template <class T>
void FromJsonNode(T& out, const JsonNode& node, JsonReadContext& context) {
    if constexpr (JsonAdapted<T>) {
        JsonAdapter<T>::Read(out, node, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = detail::ReadBool(node, context);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(detail::ReadSigned(node, context, std::numeric_limits<T>::min(),
                                                    std::numeric_limits<T>::max()));
        else
            out =
                static_cast<T>(detail::ReadUnsigned(node, context, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        out = detail::ReadSingle(node, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(detail::ReadDouble(node, context));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = detail::ReadString(node, context);
    } else if constexpr (std::is_enum_v<T>) {
        detail::ReadEnum(out, node, context);
    } else if constexpr (detail::IsOptional<T>) {
        if (node.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            FromJsonNode(value, node, context);
            out = std::move(value);
        }
    } else if constexpr (engine::IsVector<T>) {
        out.clear();
        if (node.is_null())
            return;
        if (!node.is_array())
            detail::FailKind(node, context, "a list");
        out.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i) {
            JsonReadContext::Scope scope(context, "[" + std::to_string(i) + "]");
            typename T::value_type item{};
            FromJsonNode(item, node[i], context);
            out.push_back(std::move(item));
        }
    } else if constexpr (detail::IsStdMap<T> || detail::IsDictionary<T>) {
        using Key = typename T::key_type;
        using Value = typename T::mapped_type;
        T map;
        if (!node.is_null()) {
            if (!node.is_object())
                detail::FailKind(node, context, "an object");
            for (auto it = node.begin(); it != node.end(); ++it) {
                JsonReadContext::Scope scope(context, it.key());
                Key key = detail::KeyFromText<Key>(it.key(), context);
                Value value{};
                FromJsonNode(value, it.value(), context);
                if constexpr (detail::IsStdMap<T>)
                    map.insert_or_assign(std::move(key), std::move(value));
                else
                    map.Set(std::move(key), std::move(value));
            }
        }
        out = std::move(map);
    } else if constexpr (engine::HasFields<T>) {
        detail::ReadFields(out, node, context);
    } else {
        static_assert(detail::AlwaysFalse<T>,
                      "no JSON form for this type: declare its fields or add a JsonAdapter");
    }
}

}  // namespace core

#include "core/JsonAdapters.h"
