#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/JsonExtension.h"
#include "core/JsonValue.h"
#include "core/OptionalString.h"
#include "core/TimeSpan.h"
#include "data/message/IMarkable.h"
#include "data/message/IMessage.h"
#include "data/net/MessageDictionaryTraits.h"
#include "data/net/NetBuffer.h"

namespace data {

namespace detail {
template <class T>
inline constexpr bool IsOptionalObject = false;
template <class T>
inline constexpr bool IsOptionalObject<std::optional<T>> = true;
template <class T>
inline constexpr bool IsOptionalObject<std::shared_ptr<T>> = true;
}  // namespace detail

// The encodings of the document pushes on top of NetBuffer: enumerations, date-times,
// nested messages, count-prefixed collections and dictionaries, BSON objects, and the
// dictionary delta against a snapshot.
//
// Errors: writing more than MaxCount entries in one section throws std::invalid_argument
// "Count exceed max value", a BSON object above MaxObjectSize bytes "Object exceed max size"
// (both before anything of that section is written; a delta has already brought its snapshot
// up to date and written the sections before). Reading past the end or malformed
// values throw NetBufferReadError; a changed entry whose key the reader lacks throws
// std::invalid_argument "Invalid key <key>"; an added key the reader already holds throws
// the dictionary's duplicate-key error (std::invalid_argument for core::Dictionary); BSON
// that cannot be read as the asked type throws core::JsonError.
class NetBufferExtension {
public:
    NetBufferExtension() = delete;

    static constexpr std::size_t MaxCount = 65535;
    static constexpr std::size_t MaxObjectSize = 65535;

    // ---- Single values ----

    // An enumeration as its number, a signed 32-bit integer.
    template <class E>
    requires std::is_enum_v<E>
    static void WriteEnum(NetBuffer& buffer, E value) {
        static_assert(sizeof(E) <= sizeof(int32_t), "enumerations travel as 32-bit values");
        buffer.WriteInt32(static_cast<int32_t>(value));
    }
    template <class E>
    requires std::is_enum_v<E>
    static E ReadEnum(NetBuffer& buffer) { return static_cast<E>(buffer.ReadInt32()); }

    // A date-time as a signed 64-bit integer: bits 0-61 the ticks, bits 62-63 the kind
    // (0 unspecified, 1 UTC, 2 local). A local time is stored as its UTC ticks (a negative
    // result plus 2^62) and read back as the local time of that moment.
    static void Write(NetBuffer& buffer, const core::DateTime& value);
    static core::DateTime ReadDateTime(NetBuffer& buffer);
    // A time span as its ticks.
    static void Write(NetBuffer& buffer, core::TimeSpan value);
    static core::TimeSpan ReadTimeSpan(NetBuffer& buffer);

    // Writes a value by its type: enumerations as 32-bit numbers, the buffer's own kinds
    // (bool, 8-, 16-, 32- and 64-bit integers, float, double, texts) with the buffer's
    // operation, date-times and time spans as above. core::OptionalString none travels as
    // "". Any other type does not compile.
    template <class T>
    static void WriteValue(NetBuffer& buffer, const T& value);
    // Reads a value of the type; the reverse of WriteValue.
    template <class T>
    static T ReadValue(NetBuffer& buffer);

    // ---- Nested messages ----

    // Exactly what the message writes: no presence marker, no length.
    static void WriteMessage(NetBuffer& buffer, IMessage& message) { message.Serialize(buffer); }
    static void ReadMessage(NetBuffer& buffer, IMessage& message) { message.Deserialize(buffer); }

    // ---- Collections ----

    // An unsigned 16-bit count, then each element by its type.
    template <class Collection>
    static void WritePrimitiveCollection(NetBuffer& buffer, const Collection& collection);
    // Reads a count and appends that many elements.
    template <class Collection>
    static void ReadPrimitiveCollection(NetBuffer& buffer, Collection& collection);

    // An unsigned 16-bit count, then per entry the key by its type and the record's write.
    // `entries` is a dictionary or any range of (key, std::shared_ptr<record>) pairs; each
    // record's mask is 0 afterwards.
    template <class Entries>
    static void WriteMessageDictionary(NetBuffer& buffer, const Entries& entries);
    // Reads a count; per entry a key and a new record (default-constructed, then read),
    // added to the dictionary in the order read.
    template <MessageDictionary Dictionary>
    static void ReadMessageDictionary(NetBuffer& buffer, Dictionary& dictionary);
    // Reads a count; per entry a key, then reads into the record already stored under it.
    // A key that is not present throws std::invalid_argument "Invalid key <key>"; the
    // entries before it are applied.
    template <MessageDictionary Dictionary>
    static void PopulateMessageDictionary(NetBuffer& buffer, Dictionary& dictionary);

    // ---- Dictionary deltas ----

    // Compares a dictionary with its snapshot. Both sides are walked in ascending key order
    // (integers numerically, texts in ordinal byte order, which is code-point order for
    // UTF-8): a key on both sides holding the same record object is updated when the
    // record's mask is not 0; a key holding another object is removed and added; a key only
    // in the snapshot is removed; a key only in the dictionary is added. Every output is in
    // ascending key order.
    template <MessageDictionary Current, MessageDictionary Shadow>
    static void SyncMessageDictionary(
        const Current& current, const Shadow& shadow,
        std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>>& added,
        std::vector<DictionaryKey<Current>>& removedKeys,
        std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>>& updated);

    // Writes the delta of `current` against `shadow` and brings the shadow up to date: three
    // count-prefixed sections, each in ascending key order: the removed keys; the added
    // entries (key and complete record: each added record's mask is set to -1 first); the
    // changed entries (key and the record's changed fields). An unchanged dictionary writes
    // three zero counts. The snapshot holds the very record objects last sent.
    template <MessageDictionary Current, MessageDictionary Shadow>
    static void WriteMessageDictionaryDelta(NetBuffer& buffer, const Current& current,
                                            Shadow& shadow);
    // Applies a delta: removes the removed keys (missing ones are passed over), adds the
    // added entries in the order read, then reads the changed fields into the records
    // already stored.
    template <MessageDictionary Dictionary>
    static void ReadMessageDictionaryDelta(NetBuffer& buffer, Dictionary& dictionary);

    // ---- Objects as BSON ----

    // An unsigned 16-bit byte count, then the object's BSON document (through
    // core::JsonExtension, so declared fields decide the members). A null pointer, an empty
    // optional or std::nullopt writes the count 0.
    template <class T>
    static void WriteObject(NetBuffer& buffer, const T& object);
    // The object written by WriteObject; a count of 0 gives nothing.
    template <class T>
    static std::optional<T> ReadObject(NetBuffer& buffer);

    // The count and the bytes of one BSON block (WriteObject's form for bytes at hand).
    static void WriteBsonBlock(NetBuffer& buffer, const std::vector<uint8_t>& bson);

private:
    static void CheckCount(std::size_t count);
    template <class Key>
    static std::string KeyText(const Key& key);
    template <class Pointer>
    static auto& RecordOf(const Pointer& record);
    template <class Dictionary>
    static std::vector<std::pair<DictionaryKey<Dictionary>, DictionaryPointer<Dictionary>>>
    SortedEntries(const Dictionary& dictionary);
};

// ---- Templates ----

template <class T>
void NetBufferExtension::WriteValue(NetBuffer& buffer, const T& value) {
    if constexpr (std::is_enum_v<T>) {
        WriteEnum(buffer, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        buffer.WriteBoolean(value);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        buffer.WriteByte(value);
    } else if constexpr (std::is_same_v<T, int8_t>) {
        buffer.WriteSByte(value);
    } else if constexpr (std::is_same_v<T, int16_t>) {
        buffer.WriteInt16(value);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        buffer.WriteUInt16(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        buffer.WriteInt32(value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        buffer.WriteUInt32(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        buffer.WriteInt64(value);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        buffer.WriteUInt64(value);
    } else if constexpr (std::is_same_v<T, float>) {
        buffer.WriteSingle(value);
    } else if constexpr (std::is_same_v<T, double>) {
        buffer.WriteDouble(value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        buffer.WriteString(value);
    } else if constexpr (std::is_same_v<T, core::OptionalString>) {
        buffer.WriteString(value.Value());
    } else if constexpr (std::is_same_v<T, core::DateTime> || std::is_same_v<T, core::TimeSpan>) {
        Write(buffer, value);
    } else {
        static_assert(core::detail::AlwaysFalse<T>, "Failed to find write method for type");
    }
}

template <class T>
T NetBufferExtension::ReadValue(NetBuffer& buffer) {
    if constexpr (std::is_enum_v<T>) {
        return ReadEnum<T>(buffer);
    } else if constexpr (std::is_same_v<T, bool>) {
        return buffer.ReadBoolean();
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        return buffer.ReadByte();
    } else if constexpr (std::is_same_v<T, int8_t>) {
        return buffer.ReadSByte();
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return buffer.ReadInt16();
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return buffer.ReadUInt16();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return buffer.ReadInt32();
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return buffer.ReadUInt32();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return buffer.ReadInt64();
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return buffer.ReadUInt64();
    } else if constexpr (std::is_same_v<T, float>) {
        return buffer.ReadSingle();
    } else if constexpr (std::is_same_v<T, double>) {
        return buffer.ReadDouble();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return buffer.ReadString();
    } else if constexpr (std::is_same_v<T, core::OptionalString>) {
        return core::OptionalString(buffer.ReadString());
    } else if constexpr (std::is_same_v<T, core::DateTime>) {
        return ReadDateTime(buffer);
    } else if constexpr (std::is_same_v<T, core::TimeSpan>) {
        return ReadTimeSpan(buffer);
    } else {
        static_assert(core::detail::AlwaysFalse<T>, "Failed to find read method for type");
    }
}

template <class Collection>
void NetBufferExtension::WritePrimitiveCollection(NetBuffer& buffer, const Collection& collection) {
    const std::size_t count = static_cast<std::size_t>(std::ranges::distance(collection));
    CheckCount(count);
    buffer.WriteUInt16(static_cast<uint16_t>(count));
    for (const auto& element : collection)
        WriteValue(buffer, element);
}

template <class Collection>
void NetBufferExtension::ReadPrimitiveCollection(NetBuffer& buffer, Collection& collection) {
    const uint16_t count = buffer.ReadUInt16();
    for (uint16_t i = 0; i < count; ++i)
        collection.push_back(ReadValue<typename Collection::value_type>(buffer));
}

template <class Entries>
void NetBufferExtension::WriteMessageDictionary(NetBuffer& buffer, const Entries& entries) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& [key, record] : entries) {
        RecordOf(record);  // a missing record fails before anything is written
        ++count;
    }
    CheckCount(count);
    buffer.WriteUInt16(static_cast<uint16_t>(count));
    for (const auto& [key, record] : entries) {
        WriteValue(buffer, key);
        WriteMessage(buffer, RecordOf(record));
    }
}

template <MessageDictionary Dictionary>
void NetBufferExtension::ReadMessageDictionary(NetBuffer& buffer, Dictionary& dictionary) {
    using Key = DictionaryKey<Dictionary>;
    using Record = DictionaryRecord<Dictionary>;
    const uint16_t count = buffer.ReadUInt16();
    for (uint16_t i = 0; i < count; ++i) {
        Key key = ReadValue<Key>(buffer);
        auto record = std::make_shared<Record>();
        ReadMessage(buffer, *record);
        dictionary.Add(std::move(key), std::move(record));
    }
}

template <MessageDictionary Dictionary>
void NetBufferExtension::PopulateMessageDictionary(NetBuffer& buffer, Dictionary& dictionary) {
    using Key = DictionaryKey<Dictionary>;
    const uint16_t count = buffer.ReadUInt16();
    for (uint16_t i = 0; i < count; ++i) {
        const Key key = ReadValue<Key>(buffer);
        DictionaryPointer<Dictionary> record;
        if (!dictionary.TryGetValue(key, record) || !record)
            throw std::invalid_argument("Invalid key " + KeyText(key));
        ReadMessage(buffer, *record);
    }
}

template <MessageDictionary Current, MessageDictionary Shadow>
void NetBufferExtension::SyncMessageDictionary(
    const Current& current, const Shadow& shadow,
    std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>>& added,
    std::vector<DictionaryKey<Current>>& removedKeys,
    std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>>& updated) {
    static_assert(std::is_same_v<DictionaryKey<Current>, DictionaryKey<Shadow>> &&
                      std::is_same_v<DictionaryPointer<Current>, DictionaryPointer<Shadow>>,
                  "a snapshot holds the same keys and records as its dictionary");
    const auto now = SortedEntries(current);
    const auto before = SortedEntries(shadow);
    std::size_t i = 0;  // in `before`
    std::size_t j = 0;  // in `now`
    while (i < before.size() && j < now.size()) {
        const auto& [oldKey, oldRecord] = before[i];
        const auto& [newKey, newRecord] = now[j];
        if (oldKey < newKey) {
            removedKeys.push_back(oldKey);
            ++i;
        } else if (newKey < oldKey) {
            added.push_back(now[j]);
            ++j;
        } else {
            if (oldRecord == newRecord) {
                if (RecordOf(newRecord).DirtyFlags() != 0)
                    updated.push_back(now[j]);
            } else {
                removedKeys.push_back(oldKey);
                added.push_back(now[j]);
            }
            ++i;
            ++j;
        }
    }
    for (; i < before.size(); ++i)
        removedKeys.push_back(before[i].first);
    for (; j < now.size(); ++j)
        added.push_back(now[j]);
}

template <MessageDictionary Current, MessageDictionary Shadow>
void NetBufferExtension::WriteMessageDictionaryDelta(NetBuffer& buffer, const Current& current,
                                                     Shadow& shadow) {
    std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>> added;
    std::vector<DictionaryKey<Current>> removedKeys;
    std::vector<std::pair<DictionaryKey<Current>, DictionaryPointer<Current>>> updated;
    SyncMessageDictionary(current, shadow, added, removedKeys, updated);

    for (const auto& key : removedKeys)
        shadow.Remove(key);
    for (const auto& [key, record] : added) {
        shadow.Add(key, record);
        RecordOf(record).SetDirtyFlags(-1);
    }

    WritePrimitiveCollection(buffer, removedKeys);
    WriteMessageDictionary(buffer, added);
    WriteMessageDictionary(buffer, updated);
}

template <MessageDictionary Dictionary>
void NetBufferExtension::ReadMessageDictionaryDelta(NetBuffer& buffer, Dictionary& dictionary) {
    using Key = DictionaryKey<Dictionary>;
    std::vector<Key> removedKeys;
    ReadPrimitiveCollection(buffer, removedKeys);
    for (const Key& key : removedKeys)
        dictionary.Remove(key);

    core::Dictionary<Key, DictionaryPointer<Dictionary>> added;
    ReadMessageDictionary(buffer, added);
    for (const auto& [key, record] : added)
        dictionary.Add(key, record);

    PopulateMessageDictionary(buffer, dictionary);
}

template <class T>
void NetBufferExtension::WriteObject(NetBuffer& buffer, const T& object) {
    if constexpr (std::is_same_v<T, std::nullopt_t> || std::is_null_pointer_v<T>) {
        buffer.WriteUInt16(0);
    } else if constexpr (std::is_pointer_v<T> || detail::IsOptionalObject<T>) {
        if (!object) {
            buffer.WriteUInt16(0);
        } else {
            WriteObject(buffer, *object);
        }
    } else {
        WriteBsonBlock(buffer, core::JsonExtension::ToBson(object));
    }
}

template <class T>
std::optional<T> NetBufferExtension::ReadObject(NetBuffer& buffer) {
    const uint16_t count = buffer.ReadUInt16();
    if (count == 0)
        return std::nullopt;
    const std::vector<uint8_t> bson = buffer.ReadBytes(count);
    return core::JsonExtension::FromBson<T>(std::span<const uint8_t>(bson));
}

template <class Key>
std::string NetBufferExtension::KeyText(const Key& key) {
    if constexpr (std::is_same_v<Key, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<Key, core::OptionalString>) {
        return key.Value();
    } else if constexpr (std::is_enum_v<Key>) {
        return std::to_string(static_cast<std::underlying_type_t<Key>>(key));
    } else if constexpr (std::is_same_v<Key, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_integral_v<Key>) {
        return std::to_string(key);
    } else {
        return "?";
    }
}

template <class Pointer>
auto& NetBufferExtension::RecordOf(const Pointer& record) {
    if (!record)
        throw std::invalid_argument("A message dictionary entry holds no record");
    return *record;
}

template <class Dictionary>
std::vector<std::pair<DictionaryKey<Dictionary>, DictionaryPointer<Dictionary>>>
NetBufferExtension::SortedEntries(const Dictionary& dictionary) {
    std::vector<std::pair<DictionaryKey<Dictionary>, DictionaryPointer<Dictionary>>> entries;
    entries.reserve(static_cast<std::size_t>(dictionary.Count()));
    for (const auto& [key, record] : dictionary) {
        RecordOf(record);
        entries.emplace_back(key, record);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

}  // namespace data
