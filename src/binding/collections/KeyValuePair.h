#pragma once

#include <string>
#include <utility>

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "core/reflection/ValueTraits.h"

namespace binding {

// A dictionary entry as the change records of ObservableDictionary carry it: the key and
// the value, boxed. Typed receivers unpack it with As<K, V>().
// As a record it declares "Key" and "Value", so an item view bound to an entry reaches the
// value's own properties ("Value.Name").
struct KeyValuePair {
    DECLARE_RECORD_PROPERTIES(KeyValuePair) {
        p.Field("Key", &KeyValuePair::key);
        p.Field("Value", &KeyValuePair::value);
    }

    core::Value key;
    core::Value value;

    template <class K, class V>
    std::pair<K, V> As() const {
        return {core::FromValue<K>(key), core::FromValue<V>(value)};
    }

    // "[key, value]".
    std::string ToString() const { return "[" + key.ToString() + ", " + value.ToString() + "]"; }

    friend bool operator==(const KeyValuePair& a, const KeyValuePair& b) {
        return a.key == b.key && a.value == b.value;
    }
};

// The pair boxed into one value, and back (nullptr when the value holds no pair).
template <class K, class V>
core::Value BoxPair(const K& key, const V& value) {
    return core::Value::FromBoxed(KeyValuePair{core::ToValue(key), core::ToValue(value)});
}
inline const KeyValuePair* PairOf(const core::Value& item) {
    return item.Boxed<KeyValuePair>();
}

}  // namespace binding
