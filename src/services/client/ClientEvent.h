#pragma once

#include <cstddef>
#include <utility>

#include "core/Event.h"
#include "engine/object/Subscription.h"

namespace services {

class ClientService;

// One reply or push event of ClientService. Anyone may subscribe and unsubscribe (from any
// thread); only ClientService raises it, through its Raise... methods.
//
// Subscribers are called in subscription order, on the raising thread, before the raise
// returns; an exception from a subscriber ends the raise and reaches the raiser. Removing
// takes out the most recently added equal callback; a callback added twice is called twice.
template <class... Args>
class ClientEvent {
public:
    using Handler = core::Delegate<void(Args...)>;

    ClientEvent() = default;
    ClientEvent(const ClientEvent&) = delete;
    ClientEvent& operator=(const ClientEvent&) = delete;

    void Add(Handler handler) { event_.Add(std::move(handler)); }
    // False when no equal callback was subscribed.
    bool Remove(const Handler& handler) { return event_.Remove(handler); }
    // Adds the callback and returns a token that removes exactly this entry when released.
    [[nodiscard]] engine::Subscription Subscribe(Handler handler) {
        return event_.Subscribe(std::move(handler));
    }

    ClientEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    ClientEvent& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    bool Contains(const Handler& handler) const { return event_.Contains(handler); }
    std::size_t Count() const { return event_.Count(); }
    bool Empty() const { return event_.Empty(); }

private:
    friend class ClientService;

    void Raise(Args... args) const { event_.Raise(args...); }

    core::Event<Args...> event_;
};

}  // namespace services
