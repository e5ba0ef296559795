#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/Dictionary.h"

namespace core {

// The common base an editor uses to recognise dictionaries it can draw.
class DrawableDictionary {
public:
    virtual ~DrawableDictionary() = default;
};

// A dictionary a serializer that only knows arrays can store: before being stored it
// copies its pairs into two parallel arrays (both none when it is empty); after being
// loaded it rebuilds the map from them and drops the arrays. The map itself is created on
// the first insertion; until then the dictionary reads as empty.
template <class TKey, class TValue>
class SerializableDictionaryBase : public DrawableDictionary {
public:
    using Map = Dictionary<TKey, TValue>;

    int32_t Count() const { return dict_ ? dict_->Count() : 0; }
    void Add(const TKey& key, const TValue& value) { EnsureMap().Add(key, value); }
    bool ContainsKey(const TKey& key) const { return dict_ && dict_->ContainsKey(key); }
    bool Remove(const TKey& key) { return dict_ && dict_->Remove(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        return dict_ && dict_->TryGetValue(key, value);
    }
    // The value of a present key; a missing key throws std::out_of_range.
    const TValue& At(const TKey& key) const {
        if (!dict_)
            throw std::out_of_range("The given key was not present in the dictionary.");
        return dict_->At(key);
    }
    void Set(const TKey& key, const TValue& value) { EnsureMap().Set(key, value); }
    void Clear() {
        if (dict_)
            dict_->Clear();
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        if (dict_) {
            for (const TKey& key : dict_->Keys())
                keys.push_back(key);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        if (dict_) {
            for (const TValue& value : dict_->Values())
                values.push_back(value);
        }
        return values;
    }

    typename Map::const_iterator begin() const { return Entries().begin(); }
    typename Map::const_iterator end() const { return Entries().end(); }

    // Before storing: the pairs go into the arrays, or both arrays are none when empty.
    void OnBeforeSerialize() {
        if (Count() == 0) {
            keys_.reset();
            values_.reset();
            return;
        }
        keys_ = Keys();
        values_ = Values();
    }

    // After loading: the map is rebuilt from the arrays (a key without a value gets the
    // default value; a repeated key keeps its last value and is reported) and the arrays
    // are dropped.
    void OnAfterDeserialize() {
        if (keys_ && !keys_->empty()) {
            Map& map = EnsureMap();
            map.Clear();
            for (std::size_t i = 0; i < keys_->size(); ++i) {
                const TValue value = values_ && i < values_->size() ? (*values_)[i] : TValue{};
                if (map.ContainsKey((*keys_)[i])) {
                    detail::Warn("Serialized dictionary repeats a key; the last value is kept");
                }
                map.Set((*keys_)[i], value);
            }
        }
        keys_.reset();
        values_.reset();
    }

    // The stored arrays, for the serializer.
    std::optional<std::vector<TKey>>& SerializedKeys() { return keys_; }
    std::optional<std::vector<TValue>>& SerializedValues() { return values_; }

private:
    Map& EnsureMap() {
        if (!dict_)
            dict_ = std::make_unique<Map>();
        return *dict_;
    }
    const Map& Entries() const {
        static const Map empty;
        return dict_ ? *dict_ : empty;
    }

    std::unique_ptr<Map> dict_;
    std::optional<std::vector<TKey>> keys_;
    std::optional<std::vector<TValue>> values_;
};

}  // namespace core
