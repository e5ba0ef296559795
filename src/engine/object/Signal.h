#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Subscription.h"

namespace engine {

// A plain engine event: callbacks run in subscription order over the list as it stood when
// the event was raised; a callback removed during dispatch is skipped if it has not run yet.
// Raising, subscribing and unsubscribing cost no more than constant time per entry.
// Subscribing returns a token; the token stays safe to release after the signal is gone.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback), false});
        slots_->entries.push_back(entry);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakSlots, weakEntry] {
            auto slots = weakSlots.lock();
            auto entry = weakEntry.lock();
            if (slots && entry && !entry->removed)
                slots->Remove(*entry);
        });
    }

    void Raise(Args... args) const {
        // Over the list as it stands now: entries added during dispatch wait for the next
        // raise (they go after `count`), removed ones are flagged and skipped, and nothing is
        // erased until the outermost raise ends.
        const std::shared_ptr<Slots> slots = slots_;
        const size_t count = slots->entries.size();
        ++slots->raising;
        try {
            for (size_t i = 0; i < count; ++i) {
                // No entry is erased while raising, so the reference stays good.
                Entry& entry = *slots->entries[i];
                if (!entry.removed)
                    entry.callback(args...);
            }
        } catch (...) {
            slots->EndRaise();
            throw;
        }
        slots->EndRaise();
    }

    size_t Count() const { return slots_->entries.size() - slots_->removedCount; }
    void Clear() {
        for (auto& entry : slots_->entries)
            if (!entry->removed)
                slots_->Remove(*entry);
    }

private:
    struct Entry {
        Callback callback;
        bool removed;
    };
    struct Slots {
        std::vector<std::shared_ptr<Entry>> entries;
        size_t removedCount = 0;
        int raising = 0;

        void Remove(Entry& entry) {
            entry.removed = true;
            ++removedCount;
            if (raising == 0)
                Sweep();
        }
        void EndRaise() {
            if (--raising == 0 && removedCount > 0)
                Sweep();
        }
        void Sweep() {
            // Only once half are gone: each removal stays constant time on average.
            if (removedCount * 2 < entries.size())
                return;
            std::erase_if(entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
            removedCount = 0;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
