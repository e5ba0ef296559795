#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Delegate.h"
#include "engine/object/Subscription.h"

namespace core {

// A list of delegates raised together, in the order they were added.
//
// Raising walks the list as it stood when the event was raised: a handler added by a handler
// is called from the next raise on, and one removed during the dispatch is skipped if its
// turn has not come yet (its owner may be gone by then). A handler whose owner object was
// destroyed is skipped. An exception from a handler ends the dispatch and reaches the caller
// of Raise.
//
// The list is copy-on-write: a raise walks the list it took, so one thread may raise while
// another adds or removes. Adding appends in place while the storage has room (a raise that
// took the list reads only the entries it saw, which never change) and copies only when it
// grows, so a subscription costs constant time on average; removing copies the list.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends the handler (an equal handler added before stays: both are called). An
    // empty handler is ignored.
    void Add(Handler handler) {
        if (handler)
            state_->Append(std::move(handler));
    }

    // Removes the most recently added handler equal to this one; false when there is none.
    bool Remove(const Handler& handler) { return state_->RemoveLast(handler); }

    bool Contains(const Handler& handler) const {
        const Snapshot now = state_->Current();
        return std::any_of(now.begin(), now.end(),
                           [&](const Entry& e) { return e.handler == handler; });
    }

    // Adds the handler and returns a token that removes exactly this entry when released
    // (releasing it after the event is gone does nothing).
    [[nodiscard]] engine::Subscription Subscribe(Handler handler) {
        if (!handler)
            return {};
        const uint64_t id = state_->Append(std::move(handler));
        std::weak_ptr<State> weak = state_;
        return engine::Subscription([weak, id] {
            if (auto state = weak.lock())
                state->RemoveId(id);
        });
    }

    void Clear() { state_->Clear(); }
    std::size_t Count() const { return state_->Current().count; }
    bool Empty() const { return Count() == 0; }

    // The handlers in call order, as they stand now.
    std::vector<Handler> Handlers() const {
        const Snapshot now = state_->Current();
        std::vector<Handler> out;
        out.reserve(now.count);
        for (const Entry& e : now)
            out.push_back(e.handler);
        return out;
    }

    void Raise(Args... args) const {
        const Snapshot now = state_->Current();
        for (const Entry& e : now)
            if (!e.removed->load(std::memory_order_acquire) && e.handler.Alive())
                e.handler(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        // Shared by every copy of the entry, so a raise walking an older list sees the
        // removal.
        std::shared_ptr<std::atomic<bool>> removed = std::make_shared<std::atomic<bool>>(false);
    };
    using List = std::vector<Entry>;

    // The first `count` entries of a list: what a raise walks.
    struct Snapshot {
        std::shared_ptr<const List> list;
        std::size_t count = 0;
        const Entry* begin() const { return list ? list->data() : nullptr; }
        const Entry* end() const { return begin() + count; }
    };

    struct State {
        mutable std::mutex mutex;
        std::shared_ptr<List> list = std::make_shared<List>();
        std::size_t count = 0;  // entries of `list` in the event; no others are ever written
        uint64_t nextId = 0;

        Snapshot Current() const {
            std::lock_guard lock(mutex);
            return {list, count};
        }
        void Clear() {
            std::lock_guard lock(mutex);
            for (std::size_t i = 0; i < count; ++i)
                (*list)[i].removed->store(true, std::memory_order_release);
            list = std::make_shared<List>();
            count = 0;
        }
        uint64_t Append(Handler handler) {
            std::lock_guard lock(mutex);
            const uint64_t id = ++nextId;
            if (list->size() == list->capacity()) {
                // Full: a copy with room to grow; raises that hold the old list keep it.
                auto next = std::make_shared<List>();
                next->reserve(std::max<std::size_t>(8, count * 2));
                next->assign(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(count));
                list = std::move(next);
            }
            // Room left: the new entry lands past what any raise has seen.
            list->push_back({id, std::move(handler), std::make_shared<std::atomic<bool>>(false)});
            count = list->size();
            return id;
        }
        bool RemoveLast(const Handler& handler) {
            std::lock_guard lock(mutex);
            for (std::size_t i = count; i-- > 0;) {
                if ((*list)[i].handler == handler) {
                    EraseAt(i);
                    return true;
                }
            }
            return false;
        }
        void RemoveId(uint64_t id) {
            std::lock_guard lock(mutex);
            for (std::size_t i = 0; i < count; ++i) {
                if ((*list)[i].id == id) {
                    EraseAt(i);
                    return;
                }
            }
        }
        void EraseAt(std::size_t index) {  // with the lock held
            (*list)[index].removed->store(true, std::memory_order_release);
            auto next = std::make_shared<List>();
            next->reserve(list->capacity());
            for (std::size_t i = 0; i < count; ++i)
                if (i != index)
                    next->push_back((*list)[i]);
            list = std::move(next);
            count = list->size();
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace core
