/*
 * Gives lists and dictionaries one face, so a caller can read either as a flat vector of values,
 * and supplies the hash that lets such values be dictionary keys. Of picks the interface once and
 * Elements reads through it. In a Sequence made by Of, exactly one of list_ and entries_ is set;
 * both are plain pointers into the object that handle_ refers to.
 */
#include "binding/views/Sequence.h"

#include <functional>
#include <string>
#include <typeindex>

#include "binding/collections/KeyValuePair.h"

namespace binding {

std::optional<Sequence> Sequence::Of(const core::Value& value) {
    if (value.IsNull() || value.Kind() != core::ValueKind::Object)
        return std::nullopt;
    Sequence sequence;
    sequence.handle_ = value.Object();
    sequence.list_ = sequence.handle_.As<IValueList>();
    // The list interface wins: an object offering both is read by its items, not as key and value
    // entries.
    if (!sequence.list_)
        sequence.entries_ = sequence.handle_.As<IKeyValueCollection>();
    if (!sequence.list_ && !sequence.entries_)
        return std::nullopt;
    return sequence;
}

std::vector<core::Value> Sequence::Elements() const {
    std::vector<core::Value> elements;
    if (!handle_)
        return elements;
    // Holds the entry list while the plain pointer below reads from it; without it the list could
    // be gone before the loop.
    std::shared_ptr<const IValueList> entries;
    const IValueList* list = list_;
    if (!list) {
        entries = entries_->EntryItems();
        list = entries.get();
    }
    const int32_t count = list->Count();
    elements.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        elements.push_back(list->ItemAt(i));
    return elements;
}

// Equal values must hash alike, while unequal ones may collide and are then told apart by
// equality.
std::size_t ValueHash::operator()(const core::Value& value) const {
    using core::ValueKind;
    const std::size_t kind = static_cast<std::size_t>(value.Kind());
    switch (value.Kind()) {
        case ValueKind::Bool:
            return std::hash<bool>{}(value.Bool());
        case ValueKind::Int32:
            return std::hash<int32_t>{}(value.Int32());
        case ValueKind::Int64:
            return std::hash<int64_t>{}(value.Int64());
        case ValueKind::Float:
            return std::hash<float>{}(value.Float());
        case ValueKind::Double:
            return std::hash<double>{}(value.Double());
        case ValueKind::String:
            return std::hash<std::string>{}(value.String());
        case ValueKind::Enum:
            // The type is mixed in so that equal numbers from different enum types usually hash
            // apart.
            return std::hash<int64_t>{}(value.EnumNumber()) ^
                   std::type_index(value.EnumType()).hash_code();
        case ValueKind::Object:
            return std::hash<const void*>{}(value.Object().Address());
        case ValueKind::Boxed:
            // Order matters in the mix: part hashes 2 and 3 give 2 * 31 + 3 = 65, swapped they
            // give 95. The call recurses, so a pair inside a pair works too.
            if (const KeyValuePair* pair = PairOf(value))
                return (*this)(pair->key) * 31 + (*this)(pair->value);
            // Other boxed types compare with their own ==: hash by type only.
            return std::type_index(*value.BoxedType()).hash_code();
        default:
            return kind;
    }
}

}  // namespace binding
