#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace core {

// A hash map whose enumeration order is predictable: entries live in an array of slots and
// are enumerated in slot order. A new key takes the most recently freed slot when there is
// one, otherwise it is appended; so after removals the order is not simply insertion order,
// but it is the same on every run. Callers that show table data rely on this order.
//
// Version() changes on every mutation, so enumerators and bound views can notice changes.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class Dictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

private:
    struct Slot {
        std::optional<value_type> entry;  // empty while the slot is on the free list
        std::size_t hash = 0;
        int32_t next = -1;  // next slot of the same bucket, or the next free slot

        Slot() = default;
        Slot(const Slot& other) : entry(other.entry), hash(other.hash), next(other.next) {}
        Slot(Slot&& other) noexcept(
            std::is_nothrow_copy_constructible_v<K>&& std::is_nothrow_move_constructible_v<V>)
            : entry(std::move(other.entry)), hash(other.hash), next(other.next) {}
        Slot& operator=(const Slot& other) {
            if (this != &other) {
                entry.reset();
                if (other.entry)
                    entry.emplace(*other.entry);
                hash = other.hash;
                next = other.next;
            }
            return *this;
        }
        Slot& operator=(Slot&& other) {
            if (this != &other) {
                entry.reset();
                if (other.entry)
                    entry.emplace(std::move(*other.entry));
                hash = other.hash;
                next = other.next;
            }
            return *this;
        }
    };

    // Walks the occupied slots in order; Project picks what an element yields.
    template <class SlotVector, class Project>
    class SlotIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using reference = decltype(Project{}(std::declval<SlotVector&>()[0]));
        using value_type = std::remove_cvref_t<reference>;
        using pointer = std::remove_reference_t<reference>*;

        SlotIterator() = default;
        SlotIterator(SlotVector* slots, std::size_t index) : slots_(slots), index_(index) {
            SkipFree();
        }

        reference operator*() const { return Project{}((*slots_)[index_]); }
        pointer operator->() const { return &**this; }
        SlotIterator& operator++() {
            ++index_;
            SkipFree();
            return *this;
        }
        SlotIterator operator++(int) {
            SlotIterator copy = *this;
            ++*this;
            return copy;
        }
        bool operator==(const SlotIterator& other) const { return index_ == other.index_; }

    private:
        void SkipFree() {
            while (slots_ && index_ < slots_->size() && !(*slots_)[index_].entry)
                ++index_;
        }

        SlotVector* slots_ = nullptr;
        std::size_t index_ = 0;
    };

    struct ProjectEntry {
        value_type& operator()(Slot& slot) const { return *slot.entry; }
        const value_type& operator()(const Slot& slot) const { return *slot.entry; }
    };
    struct ProjectKey {
        const K& operator()(const Slot& slot) const { return slot.entry->first; }
    };
    struct ProjectValue {
        V& operator()(Slot& slot) const { return slot.entry->second; }
        const V& operator()(const Slot& slot) const { return slot.entry->second; }
    };

    template <class Iterator>
    class View {
    public:
        View(Iterator first, Iterator last) : first_(first), last_(last) {}
        Iterator begin() const { return first_; }
        Iterator end() const { return last_; }

    private:
        Iterator first_;
        Iterator last_;
    };

public:
    using iterator = SlotIterator<std::vector<Slot>, ProjectEntry>;
    using const_iterator = SlotIterator<const std::vector<Slot>, ProjectEntry>;
    using key_iterator = SlotIterator<const std::vector<Slot>, ProjectKey>;
    using value_iterator = SlotIterator<std::vector<Slot>, ProjectValue>;
    using const_value_iterator = SlotIterator<const std::vector<Slot>, ProjectValue>;

    Dictionary() = default;
    explicit Dictionary(Hash hash, KeyEqual equal = KeyEqual())
        : hash_(std::move(hash)), equal_(std::move(equal)) {}

    // Adds a new key; a key that is already present throws std::invalid_argument.
    void Add(K key, V value) {
        if (!TryAdd(std::move(key), std::move(value))) {
            throw std::invalid_argument("An item with the same key has already been added.");
        }
    }

    // Adds a new key; returns false (and changes nothing) when the key is already present.
    bool TryAdd(K key, V value) {
        const std::size_t hash = HashOf(key);
        if (FindIndex(key, hash) >= 0)
            return false;
        Insert(std::move(key), std::move(value), hash);
        return true;
    }

    // Inserts the key, or overwrites its value in place (the key keeps its slot).
    void Set(K key, V value) {
        const std::size_t hash = HashOf(key);
        const int32_t index = FindIndex(key, hash);
        if (index >= 0) {
            slots_[index].entry->second = std::move(value);
            ++version_;
            return;
        }
        Insert(std::move(key), std::move(value), hash);
    }

    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (!found)
            return false;
        out = *found;
        return true;
    }

    V* Find(const K& key) {
        const int32_t index = FindIndex(key, HashOf(key));
        return index >= 0 ? &slots_[index].entry->second : nullptr;
    }
    const V* Find(const K& key) const {
        const int32_t index = FindIndex(key, HashOf(key));
        return index >= 0 ? &slots_[index].entry->second : nullptr;
    }

    // The value of a key that must be present; a missing key throws std::out_of_range.
    V& At(const K& key) {
        V* found = Find(key);
        if (!found)
            throw std::out_of_range("The given key was not present in the dictionary.");
        return *found;
    }
    const V& At(const K& key) const {
        const V* found = Find(key);
        if (!found)
            throw std::out_of_range("The given key was not present in the dictionary.");
        return *found;
    }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    bool ContainsValue(const V& value) const {
        for (const value_type& entry : *this) {
            if (entry.second == value)
                return true;
        }
        return false;
    }

    // Removes a key; its slot becomes the first one a later new key takes.
    bool Remove(const K& key) {
        if (buckets_.empty())
            return false;
        const std::size_t hash = HashOf(key);
        const std::size_t bucket = hash & (buckets_.size() - 1);
        int32_t previous = -1;
        for (int32_t index = buckets_[bucket]; index >= 0; index = slots_[index].next) {
            Slot& slot = slots_[index];
            if (slot.hash == hash && equal_(slot.entry->first, key)) {
                if (previous < 0) {
                    buckets_[bucket] = slot.next;
                } else {
                    slots_[previous].next = slot.next;
                }
                slot.entry.reset();
                slot.next = freeList_;
                freeList_ = index;
                --count_;
                ++version_;
                return true;
            }
            previous = index;
        }
        return false;
    }

    // Removes everything; later keys are enumerated in a fresh insertion order.
    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        count_ = 0;
        ++version_;
    }

    int32_t Count() const { return count_; }
    uint64_t Version() const { return version_; }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

    // The keys and the values, in the same order as the entries.
    View<key_iterator> Keys() const {
        return {key_iterator(&slots_, 0), key_iterator(&slots_, slots_.size())};
    }
    View<value_iterator> Values() {
        return {value_iterator(&slots_, 0), value_iterator(&slots_, slots_.size())};
    }
    View<const_value_iterator> Values() const {
        return {const_value_iterator(&slots_, 0), const_value_iterator(&slots_, slots_.size())};
    }

private:
    // Spreads the hash over all bits, so identity hashes of small integers and hashes that
    // are multiples of a power of two still fill the power-of-two bucket table evenly.
    std::size_t HashOf(const K& key) const {
        uint64_t h = static_cast<uint64_t>(hash_(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return static_cast<std::size_t>(h);
    }

    int32_t FindIndex(const K& key, std::size_t hash) const {
        if (buckets_.empty())
            return -1;
        for (int32_t index = buckets_[hash & (buckets_.size() - 1)]; index >= 0;
             index = slots_[index].next) {
            const Slot& slot = slots_[index];
            if (slot.hash == hash && equal_(slot.entry->first, key))
                return index;
        }
        return -1;
    }

    void Insert(K&& key, V&& value, std::size_t hash) {
        int32_t index;
        if (freeList_ >= 0) {
            index = freeList_;
            freeList_ = slots_[index].next;
        } else {
            if (slots_.size() >= buckets_.size())
                Rehash(buckets_.empty() ? 8 : buckets_.size() * 2);
            index = static_cast<int32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.entry.emplace(std::move(key), std::move(value));
        slot.hash = hash;
        const std::size_t bucket = hash & (buckets_.size() - 1);
        slot.next = buckets_[bucket];
        buckets_[bucket] = index;
        ++count_;
        ++version_;
    }

    // Rebuilds the bucket chains; slots (and so the order) stay where they are, and free
    // slots keep their free-list links.
    void Rehash(std::size_t bucketCount) {
        buckets_.assign(bucketCount, -1);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (!slot.entry)
                continue;
            const std::size_t bucket = slot.hash & (bucketCount - 1);
            slot.next = buckets_[bucket];
            buckets_[bucket] = static_cast<int32_t>(i);
        }
    }

    std::vector<Slot> slots_;
    std::vector<int32_t> buckets_;  // power-of-two count; -1 marks an empty bucket
    int32_t freeList_ = -1;
    int32_t count_ = 0;
    uint64_t version_ = 0;
    [[no_unique_address]] Hash hash_;
    [[no_unique_address]] KeyEqual equal_;
};

}  // namespace core
