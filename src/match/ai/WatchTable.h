#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

namespace match {

class Train;

// The trains a computer train watches, each with how many of its colliders are inside the
// sight trigger, in the order they were first seen (the order decides ties between equally
// good targets). Entries hold handles: a train destroyed while watched drops out before any
// read, so no caller ever meets a destroyed train here.
class WatchTable {
public:
    using Entry = std::pair<engine::Ref<Train>, int>;

    void Add(Train* train, int count) {
        if (!TryAdd(train, count))
            throw std::invalid_argument("The train is watched already");
    }
    // Adds the train unless it is watched already; false then (and for no train).
    bool TryAdd(Train* train, int count) {
        if (!train || Find(train))
            return false;
        entries_.emplace_back(engine::Ref<Train>(train), count);
        return true;
    }
    int* Find(const Train* train) {
        Prune();
        for (Entry& entry : entries_)
            if (entry.first.Get() == train)
                return &entry.second;
        return nullptr;
    }
    const int* Find(const Train* train) const { return const_cast<WatchTable*>(this)->Find(train); }
    int At(const Train* train) const {
        const int* count = Find(train);
        if (!count)
            throw std::out_of_range("The train is not watched");
        return *count;
    }
    bool ContainsKey(const Train* train) const { return Find(train) != nullptr; }
    bool Remove(const Train* train) {
        Prune();
        const auto before = entries_.size();
        std::erase_if(entries_, [&](const Entry& entry) { return entry.first.Get() == train; });
        return entries_.size() != before;
    }
    int32_t Count() const {
        Prune();
        return static_cast<int32_t>(entries_.size());
    }
    void Clear() { entries_.clear(); }

    std::vector<Entry>::const_iterator begin() const {
        Prune();
        return entries_.cbegin();
    }
    std::vector<Entry>::const_iterator end() const {
        Prune();
        return entries_.cend();
    }

private:
    // Dead entries are invisible, so dropping them changes nothing a reader can see.
    void Prune() const {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.first; });
    }

    mutable std::vector<Entry> entries_;
};

}  // namespace match
