#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/ArgumentNullError.h"
#include "binding/collections/CollectionErrors.h"
#include "binding/collections/IKeyValueCollection.h"
#include "binding/collections/IValueList.h"
#include "binding/collections/KeyValuePair.h"
#include "binding/collections/ObservableCollectionBase.h"
#include "binding/detail/PropertyEquals.h"
#include "core/Dictionary.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reflected.h"

namespace binding {

namespace detail {

// Keys that can be null (pointers) are refused as null.
template <class K>
bool IsNullKey(const K& key) {
    if constexpr (requires { key == nullptr; })
        return key == nullptr;
    else
        return false;
}

}  // namespace detail

// A dictionary that announces every change. After each change that raises, it raises
// PropertyChanged "Count", "Item[]", "Keys" and "Values" (always, also while IsNotifying is
// off), then CollectionChanged (when IsNotifying is set and someone listens), so a
// property-changed receiver already sees the new contents. Items of change records are
// KeyValuePair entries. Enumeration keeps core::Dictionary's order (insertion order, a
// freed slot taken first by the next new key).
//
// A plain object: keep it in a shared pointer. Changes on the main thread only;
// subscribing is safe from any thread (copy-on-write callback lists).
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class ObservableDictionary : public ObservableCollectionBase, public IKeyValueCollection {
public:
    DECLARE_PROPERTIES(ObservableDictionary, core::PlainObject) {
        p.Property("Count", &ObservableDictionary::Count);
        p.Property("Keys", &ObservableDictionary::KeyItems);
        p.Property("Values", &ObservableDictionary::ValueItems);
    }

public:
    using Map = core::Dictionary<K, V, Hash, KeyEqual>;
    using const_iterator = typename Map::const_iterator;

    static constexpr std::string_view CountString = "Count";
    static constexpr std::string_view IndexerName = "Item[]";
    static constexpr std::string_view KeysName = "Keys";
    static constexpr std::string_view ValuesName = "Values";

    ObservableDictionary() = default;
    ObservableDictionary(const ObservableDictionary&) = delete;
    ObservableDictionary& operator=(const ObservableDictionary&) = delete;

    // Reading (raises nothing).
    int32_t Count() const { return dictionary_.Count(); }
    // The value of a key that must be present (else std::out_of_range).
    const V& At(const K& key) const { return dictionary_.At(key); }
    const V& operator[](const K& key) const { return dictionary_.At(key); }
    const V* Find(const K& key) const { return dictionary_.Find(key); }
    bool TryGetValue(const K& key, V& value) const { return dictionary_.TryGetValue(key, value); }
    bool ContainsKey(const K& key) const { return dictionary_.ContainsKey(key); }
    bool Contains(const std::pair<K, V>& pair) const {
        const V* stored = dictionary_.Find(pair.first);
        return stored && detail::PropertyEquals(*stored, pair.second);
    }
    bool IsReadOnly() const { return false; }
    auto Keys() const { return dictionary_.Keys(); }
    auto Values() const { return dictionary_.Values(); }
    const Map& Items() const { return dictionary_; }
    const_iterator begin() const { return dictionary_.begin(); }
    const_iterator end() const { return dictionary_.end(); }

    // The keys and the values in order, boxed (the bindable "Keys" and "Values").
    std::shared_ptr<const IValueList> KeyItems() const {
        auto list = std::make_shared<ValueList>();
        for (const K& key : dictionary_.Keys())
            list->Add(core::ToValue(key));
        return list;
    }
    std::shared_ptr<const IValueList> ValueItems() const {
        auto list = std::make_shared<ValueList>();
        for (const V& value : dictionary_.Values())
            list->Add(core::ToValue(value));
        return list;
    }
    // The entries in order, boxed as KeyValuePair (what list binders show).
    std::shared_ptr<const IValueList> EntryItems() const override {
        auto list = std::make_shared<ValueList>();
        for (const auto& entry : dictionary_)
            list->Add(BoxPair(entry.first, entry.second));
        return list;
    }

    // Changes.

    // Adds a new key; a null key throws ArgumentNullError "key", a present one
    // std::invalid_argument "An item with the same key has already been added." (nothing
    // changes).
    void Add(K key, V value) { Insert(std::move(key), std::move(value), true); }
    void Add(std::pair<K, V> pair) { Insert(std::move(pair.first), std::move(pair.second), true); }

    // The indexer's set: adds an absent key; for a present one, an equal value changes and
    // raises nothing, a different one is stored and reported as a Replace.
    void Set(K key, V value) { Insert(std::move(key), std::move(value), false); }

    // Removes the key; false (and nothing raised) when it is absent.
    bool Remove(const K& key) {
        CheckKey(key);
        V* stored = dictionary_.Find(key);
        if (!stored)
            return false;
        // The record first: the key may be the dictionary's own.
        auto record = Record(
            [&] { return Args(NotifyCollectionChangedAction::Remove, BoxPair(key, *stored)); });
        dictionary_.Remove(key);
        Changed(std::move(record));
        return true;
    }

    // Removes the entry when the key holds an equal value, reported like Remove(key).
    bool Remove(const std::pair<K, V>& pair) {
        if (!Contains(pair))
            return false;
        return Remove(pair.first);
    }

    // Empties a dictionary that holds entries and raises a Reset; an empty one stays silent.
    void Clear() {
        if (dictionary_.Count() == 0)
            return;
        dictionary_.Clear();
        Changed(Record([] { return Args(NotifyCollectionChangedAction::Reset); }));
    }

    // Adds every entry, in the items' order, reported as one Add. All or nothing: when any
    // key is present already (or repeats among the items), std::invalid_argument "An item
    // with the same key has already been added." and nothing is added. No items, no
    // notification.
    template <std::ranges::input_range R>
    void AddRange(const R& items) {
        std::vector<std::pair<K, V>> entries;
        for (const auto& [key, value] : items) {
            CheckKey(key);
            entries.emplace_back(key, value);
        }
        if (entries.empty())
            return;
        if (dictionary_.Count() == 0) {
            dictionary_.Clear();  // a fresh dictionary: the items' order exactly
        } else {
            for (const auto& entry : entries)
                if (dictionary_.ContainsKey(entry.first))
                    detail::ThrowDuplicateKey();
        }
        CheckUnique(entries);
        auto record = Record([&] {
            auto added = std::make_shared<ValueList>();
            for (const auto& entry : entries)
                added->Add(BoxPair(entry.first, entry.second));
            return Args(NotifyCollectionChangedAction::Add, RecordItems(std::move(added)));
        });
        for (auto& entry : entries)
            dictionary_.Add(std::move(entry.first), std::move(entry.second));
        Changed(std::move(record));
    }
    // A null dictionary throws ArgumentNullError "items".
    void AddRange(const Map* items) {
        if (!items)
            throw ArgumentNullError("items");
        AddRange(*items);
    }

private:
    using Args = NotifyCollectionChangedEventArgs;
    using RecordItems = NotifyCollectionChangedEventArgs::Items;

    static void CheckKey(const K& key) {
        if (detail::IsNullKey(key))
            throw ArgumentNullError("key");
    }

    static void CheckUnique(const std::vector<std::pair<K, V>>& entries) {
        core::Dictionary<K, char, Hash, KeyEqual> seen;
        for (const auto& entry : entries)
            if (!seen.TryAdd(entry.first, 0))
                detail::ThrowDuplicateKey();
    }

    void Insert(K key, V value, bool add) {
        CheckKey(key);
        if (V* stored = dictionary_.Find(key)) {
            if (add)
                detail::ThrowDuplicateKey();
            if (detail::PropertyEquals(*stored, value))
                return;
            auto record = Record([&] {
                return Args(NotifyCollectionChangedAction::Replace, BoxPair(key, value),
                            BoxPair(key, *stored));
            });
            *stored = std::move(value);
            Changed(std::move(record));
            return;
        }
        auto record =
            Record([&] { return Args(NotifyCollectionChangedAction::Add, BoxPair(key, value)); });
        dictionary_.Add(std::move(key), std::move(value));
        Changed(std::move(record));
    }

    // The change record, made only when someone will receive it, before the change is made
    // (so it holds exactly the entries of this change, whatever the subscribers do next).
    template <class MakeArgs>
    std::optional<Args> Record(MakeArgs makeArgs) const {
        if (Reports())
            return makeArgs();
        return std::nullopt;
    }

    // The notification order of a dictionary: the four names, then the collection change.
    void Changed(std::optional<Args> record) {
        for (std::string_view name : {CountString, IndexerName, KeysName, ValuesName})
            propertyChanged_.Raise(Sender(), PropertyName(name));
        if (record && Reports())
            collectionChanged_.Raise(Sender(), *record);
    }

    Map dictionary_;
};

}  // namespace binding
