#pragma once

#include <algorithm>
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
// Raising calls the list as it stood when the event was raised: handlers added or removed
// by a handler take effect from the next raise on (a handler removed during the dispatch
// is still called this time). A handler whose owner object was destroyed is skipped. An
// exception from a handler ends the dispatch and reaches the caller of Raise.
//
// The list is copy-on-write: every change builds a new list under a lock and a raise
// walks the list it took, so one thread may raise while another adds or removes.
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
        const auto list = state_->Current();
        return std::any_of(list->begin(), list->end(),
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

    void Clear() { state_->Replace(std::make_shared<const List>()); }
    std::size_t Count() const { return state_->Current()->size(); }
    bool Empty() const { return Count() == 0; }

    // The handlers in call order, as they stand now.
    std::vector<Handler> Handlers() const {
        const auto list = state_->Current();
        std::vector<Handler> out;
        out.reserve(list->size());
        for (const Entry& e : *list)
            out.push_back(e.handler);
        return out;
    }

    void Raise(Args... args) const {
        const auto list = state_->Current();
        for (const Entry& e : *list)
            if (e.handler.Alive())
                e.handler(args...);
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    struct State {
        mutable std::mutex mutex;
        std::shared_ptr<const List> list = std::make_shared<const List>();
        uint64_t nextId = 0;

        std::shared_ptr<const List> Current() const {
            std::lock_guard lock(mutex);
            return list;
        }
        void Replace(std::shared_ptr<const List> next) {
            std::lock_guard lock(mutex);
            list = std::move(next);
        }
        uint64_t Append(Handler handler) {
            std::lock_guard lock(mutex);
            auto next = std::make_shared<List>(*list);
            const uint64_t id = ++nextId;
            next->push_back({id, std::move(handler)});
            list = std::move(next);
            return id;
        }
        bool RemoveLast(const Handler& handler) {
            std::lock_guard lock(mutex);
            auto it = std::find_if(list->rbegin(), list->rend(),
                                   [&](const Entry& e) { return e.handler == handler; });
            if (it == list->rend())
                return false;
            EraseAt(static_cast<std::size_t>(std::distance(list->begin(), it.base()) - 1));
            return true;
        }
        void RemoveId(uint64_t id) {
            std::lock_guard lock(mutex);
            auto it = std::find_if(list->begin(), list->end(),
                                   [&](const Entry& e) { return e.id == id; });
            if (it != list->end())
                EraseAt(static_cast<std::size_t>(std::distance(list->begin(), it)));
        }
        void EraseAt(std::size_t index) {  // with the lock held
            auto next = std::make_shared<List>(*list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
            list = std::move(next);
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace core
