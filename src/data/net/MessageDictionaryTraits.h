#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "data/message/IMarkable.h"
#include "data/message/IMessage.h"

namespace data {

// A record that can stand in a message dictionary: a change-marked message with a default
// constructor (the delta reader makes new records with it).
template <class R>
concept MessageRecord = std::derived_from<R, IMessage> && std::derived_from<R, IMarkable> &&
    std::default_initializable<R>;

// What the dictionary functions of NetBufferExtension need to know of a dictionary type:
// its key type and its value type, a std::shared_ptr to a record (records are shared
// between a dictionary and its snapshot and compared by identity). The default reads the
// usual key_type and mapped_type members; specialise it for a dictionary without them.
template <class Dictionary>
struct MessageDictionaryTraits {
    using Key = typename Dictionary::key_type;
    using Pointer = typename Dictionary::mapped_type;
};

namespace detail {
template <class P>
struct RecordOf {};
template <class R>
struct RecordOf<std::shared_ptr<R>> {
    using Type = R;
};
}  // namespace detail

template <class Dictionary>
using DictionaryKey = typename MessageDictionaryTraits<Dictionary>::Key;
template <class Dictionary>
using DictionaryPointer = typename MessageDictionaryTraits<Dictionary>::Pointer;
template <class Dictionary>
using DictionaryRecord = typename detail::RecordOf<DictionaryPointer<Dictionary>>::Type;

// A dictionary of records keyed by value: enumerated in a stable order (range-for yielding
// key and value pairs, structured-binding style), counted, looked up with TryGetValue,
// changed with Add (a present key throws) and Remove (a missing key is passed over).
// core::Dictionary qualifies, and so does any dictionary offering the same operations.
template <class D>
concept MessageDictionary = MessageRecord<DictionaryRecord<D>> &&
    requires(D& d, const D& cd, const DictionaryKey<D>& key, DictionaryPointer<D>& out) {
    { cd.Count() } -> std::convertible_to<long long>;
    { cd.TryGetValue(key, out) } -> std::convertible_to<bool>;
    d.Add(key, out);
    d.Remove(key);
    cd.begin();
    cd.end();
};

}  // namespace data
