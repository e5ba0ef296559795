#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Dictionary.h"
#include "core/JsonError.h"
#include "core/JsonOptions.h"
#include "core/JsonValue.h"

namespace core {

// Reading and writing values as JSON text and as BSON, through the declared fields of
// their types (see JsonValue.h for how each type maps). Output is compact unless indented
// formatting is asked for; enumerations are numbers unless the StringEnum converter is
// given; numbers are always written and read in the invariant form (a dot before the
// places), whatever the process locale. Every call works on its own values only, so any
// thread may call at any time. Bad input throws JsonError naming the problem.
class JsonExtension {
public:
    JsonExtension() = delete;

    // Texts nested deeper than this are refused, so no reader or writer recurses without end.
    static constexpr int MaxDepth = 256;

    template <class T>
    static std::string ToJson(const T& value) {
        return ToJson(value, JsonFormatting::None, {});
    }
    template <class T>
    static std::string ToJson(const T& value, JsonFormatting formatting) {
        return ToJson(value, formatting, {});
    }
    template <class T>
    static std::string ToJson(const T& value, JsonFormatting formatting,
                              const std::vector<JsonConverter>& converters) {
        return Dump(ToJsonNode(value, SettingsFor(converters)), formatting);
    }
    // Values have no run-time type apart from their declared one, so no type names are
    // ever needed: the same text as ToJson.
    template <class T>
    static std::string ToJsonWithTypeName(const T& value) {
        return ToJson(value);
    }

    // The text as a JSON tree (objects keep their key order).
    static JsonNode FromJson(std::string_view text);
    // A new T read from the text: members not in the text keep their defaults.
    template <class T>
    static T FromJson(std::string_view text) {
        T value{};
        ReadInto(value, ParseText(text, TrailingTextAfterValue));
        return value;
    }
    template <class T>
    static T FromJsonWithTypeName(std::string_view text) {
        return FromJson<T>(text);
    }
    // Fills the members of an existing object from the text. Text after the value throws
    // "Additional text found in JSON string after finishing deserializing object.".
    template <class T>
    static void PopulateFromJson(T& target, std::string_view text) {
        ReadInto(target, ParseText(text, TrailingTextAfterPopulate));
    }

    // A deep copy through the JSON form: equal to the value, sharing nothing with it.
    template <class T>
    static T Clone(const T& value) {
        T copy{};
        ReadInto(copy, ToJsonNode(value));
        return copy;
    }

    // One BSON document. A value whose JSON form is a list is written as a BSON array
    // document (read it back with FromBsonCollection); any other non-object throws.
    template <class T>
    requires(!std::is_pointer_v<T>) static std::vector<uint8_t> ToBson(const T& value) {
        return NodeToBson(ToJsonNode(value));
    }
    // Nothing for nothing.
    template <class T>
    static std::optional<std::vector<uint8_t>> ToBson(const T* value) {
        if (!value)
            return std::nullopt;
        return ToBson(*value);
    }

    template <class T>
    static T FromBson(std::span<const uint8_t> bytes) {
        T value{};
        ReadInto(value, BsonToNode(bytes, false));
        return value;
    }
    template <class T>
    static std::optional<T> FromBson(const std::vector<uint8_t>* bytes) {
        if (!bytes)
            return std::nullopt;
        return FromBson<T>(std::span<const uint8_t>(*bytes));
    }
    // The BSON root read as an array.
    template <class T>
    static T FromBsonCollection(std::span<const uint8_t> bytes) {
        T value{};
        ReadInto(value, BsonToNode(bytes, true));
        return value;
    }
    template <class T>
    static std::optional<T> FromBsonCollection(const std::vector<uint8_t>* bytes) {
        if (!bytes)
            return std::nullopt;
        return FromBsonCollection<T>(std::span<const uint8_t>(*bytes));
    }
    // A dictionary with text keys as one BSON document, and back.
    template <class V>
    static std::vector<uint8_t> ToBsonDictionary(const Dictionary<std::string, V>& dictionary) {
        return ToBson(dictionary);
    }
    template <class V>
    static Dictionary<std::string, V> FromBsonDictionary(std::span<const uint8_t> bytes) {
        return FromBson<Dictionary<std::string, V>>(bytes);
    }

    // The JSON text of a tree, compact or indented.
    static std::string Dump(const JsonNode& node, JsonFormatting formatting);

private:
    static constexpr std::string_view TrailingTextAfterValue =
        "Additional text encountered after finished reading JSON content.";
    static constexpr std::string_view TrailingTextAfterPopulate =
        "Additional text found in JSON string after finishing deserializing object.";

    static JsonWriteSettings SettingsFor(const std::vector<JsonConverter>& converters);
    static JsonNode ParseText(std::string_view text, std::string_view trailingTextMessage);
    static std::vector<uint8_t> NodeToBson(const JsonNode& node);
    static JsonNode BsonToNode(std::span<const uint8_t> bytes, bool rootIsArray);

    template <class T>
    static void ReadInto(T& target, const JsonNode& node) {
        JsonReadContext context;
        FromJsonNode(target, node, context);
    }
};

}  // namespace core
