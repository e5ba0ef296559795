#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "core/Delegate.h"
#include "core/Event.h"
#include "core/GameEventNames.h"
#include "core/IGameEvent.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace core {

// The handler a subscriber gives for one event class, usually made from the subscriber
// and one of its methods:
//     bus.AddListener<HitWallEvent>({this, &EscapeState::OnHitWall});
//     bus.RemoveListener<HitWallEvent>({this, &EscapeState::OnHitWall});
// Two handlers made from the same object and method are equal.
template <GameEventType T>
using EventDelegate = Delegate<void(const T&)>;

// The untyped handler the bus keeps for each typed one.
using GameEventDelegate = Delegate<void(const IGameEvent&)>;

class EventManagerRef;

// The typed publish/subscribe bus of a scene. Handlers subscribe for one event class; an
// event raised with TriggerEvent reaches, before TriggerEvent returns, every handler of its
// exact class (never those of a base class) in subscription order, over the list as it
// stood when the event was raised. QueueEvent defers an event to the next drain, which runs
// once a frame in Update. Main thread only.
class EventManager : public engine::Component {
public:
    // Turns the bus's warnings on.
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &EventManager::enableDebug));
    }

    // The registered bus; when none is registered (or it is gone), the first one found in
    // the open scenes, which is registered. Logs "Can not find EventManager instance" and
    // returns an empty handle when there is none.
    static EventManagerRef Instance();

    // Subscribes the handler for T; a handler already subscribed is ignored.
    template <GameEventType T>
    void AddListener(EventDelegate<T> del) {
        AddDelegate<T>(std::move(del));
    }
    // As AddListener; the handler is dropped after the first event it receives.
    template <GameEventType T>
    void AddListenerOnce(EventDelegate<T> del) {
        if (auto wrapper = AddDelegate<T>(del))
            onceLookups_.emplace(std::move(*wrapper), std::move(del));
    }
    // Unsubscribes the handler (an equal value made afresh will do); unknown ones are ignored.
    template <GameEventType T>
    void RemoveListener(const EventDelegate<T>& del) {
        RemoveDelegate(del);
    }
    template <GameEventType T>
    bool HasListener(const EventDelegate<T>& del) const {
        return delegateLookup_.contains(del);
    }
    // Forgets every subscription; queued events stay queued.
    void RemoveAll();

    // Dispatches at once. A handler that throws ends the dispatch; the exception reaches
    // the caller and once-only handlers stay subscribed.
    void TriggerEvent(const IGameEvent& event);
    template <GameEventType T>
    void TriggerEvent(const T& event) {
        RememberGameEventName<T>();
        TriggerEvent(static_cast<const IGameEvent&>(event));
    }

    // Defers the event to the next frame's drain; false (and nothing queued) when its class
    // has no listener now.
    bool QueueEvent(std::shared_ptr<const IGameEvent> event);
    template <GameEventType T>
    bool QueueEvent(T event) {
        RememberGameEventName<T>();
        return QueueEvent(std::make_shared<const T>(std::move(event)));
    }

    void Awake() override;
    void OnDisable() override;
    // Drains the queued events.
    void Update() override;

private:
    using List = Event<const IGameEvent&>;

    template <GameEventType T>
    std::optional<GameEventDelegate> AddDelegate(EventDelegate<T> del) {
        RememberGameEventName<T>();
        if (!del)
            return std::nullopt;
        DropDeadListeners();
        if (delegateLookup_.contains(del))
            return std::nullopt;
        GameEventDelegate wrapper([del](const IGameEvent& event) {
            // The bus dispatches on the exact class, so the event is a T.
            if (del.Alive())
                del(static_cast<const T&>(event));
        });
        AddWrapper(typeid(T), std::move(del), wrapper);
        return wrapper;
    }
    void AddWrapper(std::type_index type, DelegateBase del, const GameEventDelegate& wrapper);
    void RemoveDelegate(const DelegateBase& del);
    void DropOnceListeners(std::type_index type);
    // Forgets the handlers whose owners were destroyed without unsubscribing.
    void DropDeadListeners();

    struct Subscribed {
        GameEventDelegate wrapper;
        std::type_index type;
    };
    using Lookup = std::unordered_map<DelegateBase, Subscribed, DelegateHash>;
    Lookup::iterator Unsubscribe(Lookup::iterator found);

    std::deque<std::shared_ptr<const IGameEvent>> eventReadQueue_;
    std::deque<std::shared_ptr<const IGameEvent>> eventWriteQueue_;
    // Per event class, its wrappers in subscription order (no entry without listeners).
    std::unordered_map<std::type_index, std::shared_ptr<List>> delegates_;
    // Each subscribed typed handler to its wrapper, for all classes.
    Lookup delegateLookup_;
    // Wrappers of once-only handlers, back to their typed handler.
    std::unordered_map<GameEventDelegate, DelegateBase, DelegateHash> onceLookups_;

    static inline engine::Ref<EventManager> instance_;
};

// How subscribers keep the bus: a weak handle whose operations do nothing once the bus is
// destroyed, so unsubscribing from a bus that is gone finds nothing and does nothing.
class EventManagerRef {
public:
    EventManagerRef() = default;
    EventManagerRef(std::nullptr_t) {}
    EventManagerRef(EventManager* bus) : bus_(bus) {}
    EventManagerRef(EventManager& bus) : bus_(&bus) {}
    EventManagerRef(engine::Ref<EventManager> bus) : bus_(std::move(bus)) {}

    EventManager* Get() const { return bus_.Get(); }
    const engine::Ref<EventManager>& Handle() const { return bus_; }
    explicit operator bool() const { return bus_.Alive(); }
    bool operator==(const EventManagerRef& other) const { return bus_ == other.bus_; }

    template <GameEventType T>
    void AddListener(EventDelegate<T> del) const {
        if (EventManager* bus = Get())
            bus->AddListener<T>(std::move(del));
    }
    template <GameEventType T>
    void AddListenerOnce(EventDelegate<T> del) const {
        if (EventManager* bus = Get())
            bus->AddListenerOnce<T>(std::move(del));
    }
    template <GameEventType T>
    void RemoveListener(const EventDelegate<T>& del) const {
        if (EventManager* bus = Get())
            bus->RemoveListener<T>(del);
    }
    template <GameEventType T>
    bool HasListener(const EventDelegate<T>& del) const {
        EventManager* bus = Get();
        return bus && bus->HasListener<T>(del);
    }
    void RemoveAll() const {
        if (EventManager* bus = Get())
            bus->RemoveAll();
    }
    template <std::derived_from<IGameEvent> E>
    void TriggerEvent(const E& event) const {
        if (EventManager* bus = Get())
            bus->TriggerEvent(event);
    }
    template <GameEventType T>
    bool QueueEvent(T event) const {
        EventManager* bus = Get();
        return bus && bus->QueueEvent(std::move(event));
    }
    bool QueueEvent(std::shared_ptr<const IGameEvent> event) const {
        EventManager* bus = Get();
        return bus && bus->QueueEvent(std::move(event));
    }

private:
    engine::Ref<EventManager> bus_;
};

}  // namespace core

CORE_TYPE_NAME(core::EventManager, "Vorrel.GameEvent.EventManager");
