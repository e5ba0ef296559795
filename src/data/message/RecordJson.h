#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "core/JsonReadContext.h"
#include "core/JsonValue.h"
#include "data/message/MarkableObject.h"
#include "engine/fields/Fields.h"

namespace data {

// A record that is saved as the JSON object of its declared fields and held by
// std::shared_ptr (records are shared between documents, shadows and callers).
template <class T>
concept SavedRecord =
    std::derived_from<T, MarkableObject> && engine::HasFields<T> && std::default_initializable<T>;

// A deep copy through the save form (enumerations by name): a new object with equal values.
template <class T>
std::shared_ptr<T> CopyThroughSaveForm(const T& object) {
    core::JsonWriteSettings settings;
    settings.enumsAsNames = true;
    auto copy = std::make_shared<T>();
    core::JsonReadContext context;
    core::FromJsonNode(*copy, core::ToJsonNode(object, settings), context);
    return copy;
}

// A deep copy of a record: a new object (mask -1) with equal values.
template <SavedRecord T>
std::shared_ptr<T> CloneRecord(const T& record) {
    return CopyThroughSaveForm(record);
}

}  // namespace data

namespace core {

// A shared record in a save file: its object; none is null. Reading makes a new record
// (default constructor, every bit set) and fills it; null reads as a new record with
// default values, so a loaded document never holds an absent record.
template <data::SavedRecord T>
struct JsonAdapter<std::shared_ptr<T>> {
    static JsonNode Write(const std::shared_ptr<T>& value, const JsonWriteSettings& settings) {
        return value ? ToJsonNode(*value, settings) : JsonNode(nullptr);
    }
    static void Read(std::shared_ptr<T>& out, const JsonNode& node, JsonReadContext& context) {
        auto record = std::make_shared<T>();
        if (!node.is_null())
            FromJsonNode(*record, node, context);
        out = std::move(record);
    }
};

}  // namespace core
