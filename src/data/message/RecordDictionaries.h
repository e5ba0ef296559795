#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "binding/collections/ObservableDictionary.h"
#include "core/Dictionary.h"
#include "data/net/MessageDictionaryTraits.h"

namespace data {

// The documents' dictionaries of shared records: the server's plain ones (and the shadows
// of the deltas), and the client's observable ones, keyed by a 32-bit integer or a text.
template <class Record>
using RecordsByInt = core::Dictionary<int32_t, std::shared_ptr<Record>>;
template <class Record>
using RecordsByText = core::Dictionary<std::string, std::shared_ptr<Record>>;
template <class Record>
using ObservableRecordsByInt = binding::ObservableDictionary<int32_t, std::shared_ptr<Record>>;
template <class Record>
using ObservableRecordsByText = binding::ObservableDictionary<std::string, std::shared_ptr<Record>>;

// The record stored under a key, or nullptr.
template <class Dictionary>
typename Dictionary::mapped_type FindRecord(const Dictionary& dictionary,
                                            const typename Dictionary::key_type& key) {
    const auto* found = dictionary.Find(key);
    return found ? *found : nullptr;
}

// The observable dictionary takes deltas like a plain one.
template <class K, class V, class Hash, class KeyEqual>
struct MessageDictionaryTraits<binding::ObservableDictionary<K, V, Hash, KeyEqual>> {
    using Key = K;
    using Pointer = V;
};

}  // namespace data
