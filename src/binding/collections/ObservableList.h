#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "binding/collections/CollectionErrors.h"
#include "binding/collections/IValueList.h"
#include "binding/collections/ObservableCollectionBase.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Reflected.h"
#include "core/reflection/ValueTraits.h"

namespace binding {

// A list that announces every change. After each change it raises CollectionChanged (when
// IsNotifying is set and someone listens), then always PropertyChanged "Count" (also when
// the count stayed, and also while IsNotifying is off). Change records carry the items,
// never an index. Turning IsNotifying back on replays nothing.
//
// A plain object: keep it in a shared pointer (bindings follow its "Count" property and
// a Move record names the list itself). Changes on the main thread only; subscribing is
// safe from any thread (copy-on-write callback lists).
template <class T>
class ObservableList : public ObservableCollectionBase, public IValueList {
public:
    DECLARE_PROPERTIES(ObservableList, core::PlainObject) {
        p.Property("Count", &ObservableList::Count);
    }

public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    static constexpr std::string_view CountString = "Count";

    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : list_(std::move(items)) {}
    ObservableList(std::initializer_list<T> items) : list_(items) {}
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    // Reading (raises nothing).
    int32_t Count() const override { return static_cast<int32_t>(list_.size()); }
    const T& operator[](int32_t index) const { return list_[CheckedIndex(index)]; }
    core::Value ItemAt(int32_t index) const override {
        return core::ToValue(list_[CheckedIndex(index)]);
    }
    int32_t IndexOf(const T& item) const {
        auto it = std::find(list_.begin(), list_.end(), item);
        return it == list_.end() ? -1 : static_cast<int32_t>(it - list_.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // A new list of `count` items from `index`.
    std::vector<T> GetRange(int32_t index, int32_t count) const {
        CheckRange(index, count);
        return std::vector<T>(list_.begin() + index, list_.begin() + index + count);
    }
    // Copies every item into `array` from `arrayIndex` on; throws when they do not fit.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > array.size())
            detail::ThrowIndexOutOfRange("arrayIndex");
        if (array.size() - static_cast<size_t>(arrayIndex) < list_.size())
            detail::ThrowInvalidRange();
        std::copy(list_.begin(), list_.end(), array.begin() + arrayIndex);
    }
    bool IsReadOnly() const { return false; }
    const std::vector<T>& Items() const { return list_; }
    const_iterator begin() const { return list_.begin(); }
    const_iterator end() const { return list_.end(); }

    // Changes.
    void Add(T item) {
        list_.push_back(std::move(item));
        Changed([&] { return Args(NotifyCollectionChangedAction::Add, ItemValue(list_.back())); });
    }

    // Appends every item and reports them as one Add (a new list copied from the items).
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    void AddRange(const R& items) {
        std::vector<T> added;  // first, in case the items are this list's own
        for (auto&& item : items)
            added.push_back(T(item));
        const size_t first = list_.size();
        list_.insert(list_.end(), std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
        Changed([&] {
            auto copied = std::make_shared<ValueList>();
            for (size_t i = first; i < list_.size(); ++i)
                copied->Add(ItemValue(list_[i]));
            return Args(NotifyCollectionChangedAction::Add, RecordItems(std::move(copied)));
        });
    }
    void AddRange(std::initializer_list<T> items) { AddRange(std::span<const T>(items)); }

    // Inserts at the index (0..Count); reported as an Add, like an append.
    void Insert(int32_t index, T item) {
        if (index < 0 || index > Count())
            detail::ThrowIndexOutOfRange("index");
        auto it = list_.insert(list_.begin() + index, std::move(item));
        Changed([&] { return Args(NotifyCollectionChangedAction::Add, ItemValue(*it)); });
    }

    void RemoveAt(int32_t index) {
        const size_t at = CheckedIndex(index);
        T removed = std::move(list_[at]);
        list_.erase(list_.begin() + index);
        Changed([&] { return Args(NotifyCollectionChangedAction::Remove, ItemValue(removed)); });
    }

    // Removes the first equal item. The Remove change (with the given item) and "Count" are
    // raised also when no item was equal.
    bool Remove(const T& item) {
        // Boxed first: the item may be one of the list's own.
        std::optional<core::Value> boxed;
        if (Reports())
            boxed = ItemValue(item);
        auto it = std::find(list_.begin(), list_.end(), item);
        const bool removed = it != list_.end();
        if (removed)
            list_.erase(it);
        Changed([&] {
            return Args(NotifyCollectionChangedAction::Remove, boxed ? *boxed : core::Value());
        });
        return removed;
    }

    // Removes `count` items from `index`, reported as one Remove of them in order.
    void RemoveRange(int32_t index, int32_t count) {
        CheckRange(index, count);
        std::vector<T> removed(std::make_move_iterator(list_.begin() + index),
                               std::make_move_iterator(list_.begin() + index + count));
        list_.erase(list_.begin() + index, list_.begin() + index + count);
        Changed([&] {
            auto old = std::make_shared<ValueList>();
            for (const T& item : removed)
                old->Add(ItemValue(item));
            return Args(NotifyCollectionChangedAction::Remove, RecordItems(std::move(old)));
        });
    }

    // Replaces the item at the index (the indexer's set).
    void Set(int32_t index, T value) {
        const size_t at = CheckedIndex(index);
        T previous = std::exchange(list_[at], std::move(value));
        Changed([&] {
            return Args(NotifyCollectionChangedAction::Replace, ItemValue(list_[at]),
                        ItemValue(previous));
        });
    }

    // Empties the list; a Reset is raised also when it was empty.
    void Clear() {
        list_.clear();
        Changed([] { return Args(NotifyCollectionChangedAction::Reset); });
    }

    // Sorts in place (stable) and reports a Move whose items are the list itself.
    void Sort() {
        std::stable_sort(list_.begin(), list_.end());
        NotifyCollectionMove();
    }
    // With a "less than" predicate, or a comparison returning <0, 0 or >0.
    template <class Compare>
    void Sort(Compare compare) {
        if constexpr (std::is_same_v<std::invoke_result_t<Compare&, const T&, const T&>, bool>) {
            std::stable_sort(list_.begin(), list_.end(), compare);
        } else {
            std::stable_sort(list_.begin(), list_.end(),
                             [&](const T& a, const T& b) { return compare(a, b) < 0; });
        }
        NotifyCollectionMove();
    }

    // Announce a change made without the list's help.
    void NotifyCollectionMove() {
        Changed([&] { return Args(NotifyCollectionChangedAction::Move, Self()); });
    }
    void NotifyCollectionReset() {
        Changed([] { return Args(NotifyCollectionChangedAction::Reset); });
    }

    // The untyped list: values are read as T (an empty value is T's zero value). Add,
    // Insert and SetValueAt throw std::invalid_argument for a value of another type;
    // ContainsValue, IndexOfValue and RemoveValue answer false, -1 and nothing.
    int32_t AddValue(const core::Value& value) {
        Add(Unbox(value));
        return Count() - 1;
    }
    void InsertValue(int32_t index, const core::Value& value) { Insert(index, Unbox(value)); }
    void SetValueAt(int32_t index, const core::Value& value) { Set(index, Unbox(value)); }
    bool ContainsValue(const core::Value& value) const { return IndexOfValue(value) >= 0; }
    int32_t IndexOfValue(const core::Value& value) const {
        auto item = TryUnbox(value);
        return item ? IndexOf(*item) : -1;
    }
    void RemoveValue(const core::Value& value) {
        if (auto item = TryUnbox(value))
            Remove(*item);
    }

private:
    using Args = NotifyCollectionChangedEventArgs;
    using RecordItems = NotifyCollectionChangedEventArgs::Items;

    static core::Value ItemValue(const T& item) { return core::ToValue(item); }

    size_t CheckedIndex(int32_t index) const {
        if (index < 0 || index >= Count())
            detail::ThrowIndexOutOfRange("index");
        return static_cast<size_t>(index);
    }
    void CheckRange(int32_t index, int32_t count) const {
        if (index < 0)
            detail::ThrowIndexOutOfRange("index");
        if (count < 0)
            detail::ThrowIndexOutOfRange("count");
        if (Count() - index < count)
            detail::ThrowInvalidRange();
    }

    static T Unbox(const core::Value& value) {
        try {
            return core::FromValue<T>(value);
        } catch (const core::ValueConversionError&) {
            detail::ThrowWrongItemType(value.ToString(), core::TypeName<T>());
        }
    }
    static std::optional<T> TryUnbox(const core::Value& value) {
        try {
            return core::FromValue<T>(value);
        } catch (const core::ValueConversionError&) {
            return std::nullopt;
        }
    }

    // The live list as change-record items (shared with its owner when it has one).
    RecordItems Self() const {
        return RecordItems(weak_from_this().lock(), static_cast<const IValueList*>(this));
    }

    // The notification order of a list: the collection change, then "Count".
    template <class MakeArgs>
    void Changed(MakeArgs makeArgs) {
        if (Reports())
            collectionChanged_.Raise(Sender(), makeArgs());
        propertyChanged_.Raise(Sender(), PropertyName(CountString));
    }
    std::vector<T> list_;
};

}  // namespace binding
