#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Subscription.h"

namespace engine {

// A plain engine event: callbacks run in subscription order over the list as it stood when
// the event was raised; a callback removed during dispatch is skipped if it has not run yet.
// Subscribing returns a token; the token stays safe to release after the signal is gone.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback) {
        const uint64_t id = ++slots_->nextId;
        slots_->entries.push_back({id, std::make_shared<Callback>(std::move(callback))});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock())
                slots->Remove(id);
        });
    }

    void Raise(Args... args) const {
        // Copy the list so subscriptions made during dispatch wait for the next raise.
        const auto snapshot = slots_->entries;
        for (const auto& entry : snapshot) {
            if (!slots_->Contains(entry.id))
                continue;
            (*entry.callback)(args...);
        }
    }

    size_t Count() const { return slots_->entries.size(); }
    void Clear() { slots_->entries.clear(); }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Callback> callback;
    };
    struct Slots {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        bool Contains(uint64_t id) const {
            for (const auto& e : entries)
                if (e.id == id)
                    return true;
            return false;
        }
        void Remove(uint64_t id) {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
