/*
 * Keeps three tables in step: the wrappers to call for each event class, the typed handler that
 * leads to each wrapper, and the once-only wrappers. Single removals go through Unsubscribe, or
 * through DropOnceListeners after a dispatch. TriggerEvent raises at once on the list of the
 * event's class, while QueueEvent parks the event until Update swaps the two queues and triggers
 * the waiting ones in arrival order.
 */
#include "core/EventManager.h"

#include <exception>

#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"

namespace core {

EventManagerRef EventManager::Instance() {
    if (instance_)
        return instance_;
    if (EventManager* found = engine::FindObjectOfType<EventManager>()) {
        instance_ = found;
        return instance_;
    }
    engine::Log::Info("Can not find EventManager instance");
    return {};
}

void EventManager::Awake() {
    instance_ = this;
}

void EventManager::OnDisable() {
    RemoveAll();
    // A later Awake may have registered another bus, and that registration must survive this one
    // being disabled.
    if (instance_ == this)
        instance_.Reset();
}

void EventManager::RemoveAll() {
    delegates_.clear();
    delegateLookup_.clear();
    onceLookups_.clear();
}

void EventManager::AddWrapper(std::type_index type, DelegateBase del,
                              const GameEventDelegate& wrapper) {
    // AddDelegate has already ruled out an equal key. With a duplicate, emplace would keep the old
    // entry while the list still gained a second wrapper.
    delegateLookup_.emplace(std::move(del), Subscribed{wrapper, type});
    auto& list = delegates_[type];
    if (!list)
        list = std::make_shared<List>();
    list->Add(wrapper);
}

EventManager::Lookup::iterator EventManager::Unsubscribe(Lookup::iterator found) {
    const Subscribed subscribed = found->second;
    if (auto it = delegates_.find(subscribed.type); it != delegates_.end()) {
        it->second->Remove(subscribed.wrapper);
        // TriggerEvent and QueueEvent take a missing entry to mean no listeners, so an emptied
        // list may not stay in the table.
        if (it->second->Empty())
            delegates_.erase(it);
    }
    // A once-only handler removed before its event must not linger in the table.
    onceLookups_.erase(subscribed.wrapper);
    return delegateLookup_.erase(found);
}

void EventManager::RemoveDelegate(const DelegateBase& del) {
    if (auto found = delegateLookup_.find(del); found != delegateLookup_.end())
        Unsubscribe(found);
}

void EventManager::DropDeadListeners() {
    // Erasing invalidates only the erased iterator, so the sweep carries on from the one
    // Unsubscribe returns.
    for (auto it = delegateLookup_.begin(); it != delegateLookup_.end();)
        it = it->first.Alive() ? std::next(it) : Unsubscribe(it);
}

void EventManager::TriggerEvent(const IGameEvent& event) {
    const std::type_index type = typeid(event);
    auto it = delegates_.find(type);
    if (it == delegates_.end()) {
        if (enableDebug)
            engine::Log::Warning("Event: " + GameEventName(event) + " has no listeners");
        return;
    }
    // Hold the list and our own liveness: a handler may unsubscribe everyone or destroy
    // the bus while the dispatch runs.
    const std::shared_ptr<List> list = it->second;
    const auto life = lifeBlock();
    list->Raise(event);
    // The list and the life block are locals and outlast the bus; members may be touched only once
    // this test passes.
    if (life->alive)
        DropOnceListeners(type);
}

void EventManager::DropOnceListeners(std::type_index type) {
    if (onceLookups_.empty())
        return;
    auto it = delegates_.find(type);
    if (it == delegates_.end())
        return;
    List& list = *it->second;
    // Handlers returns a copy, so removing inside the loop does not disturb the walk. From A,
    // once-only B and C, only B goes and A, C keep their order.
    for (const GameEventDelegate& wrapper : list.Handlers()) {
        auto once = onceLookups_.find(wrapper);
        if (once == onceLookups_.end())
            continue;
        list.Remove(wrapper);
        // The typed key is stored in the once entry, so it has to be used before that entry is
        // erased.
        delegateLookup_.erase(once->second);
        onceLookups_.erase(once);
    }
    if (list.Empty())
        delegates_.erase(it);
}

bool EventManager::QueueEvent(std::shared_ptr<const IGameEvent> event) {
    if (!event)
        return false;
    const IGameEvent& queued = *event;
    // This holds only for the moment of queueing: if the last listener leaves before the drain,
    // TriggerEvent finds no list and the event is dropped.
    if (!delegates_.contains(typeid(queued))) {
        if (enableDebug)
            engine::Log::Warning("EventManager: QueueEvent failed due to no listeners for event: " +
                                 GameEventName(queued));
        return false;
    }
    eventWriteQueue_.push_back(std::move(event));
    return true;
}

void EventManager::Update() {
    // Events queued while this drain runs land in the other queue and wait a frame.
    std::swap(eventReadQueue_, eventWriteQueue_);
    const auto life = lifeBlock();
    while (!eventReadQueue_.empty()) {
        // The local pointer keeps the event alive even if a handler destroys the bus, and popping
        // before the dispatch keeps a failing event from being tried again.
        const std::shared_ptr<const IGameEvent> event = std::move(eventReadQueue_.front());
        eventReadQueue_.pop_front();
        // One failing handler must not hold back the rest of the queue.
        try {
            TriggerEvent(*event);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, life->alive ? this : nullptr);
        } catch (...) {
            engine::Log::Error("A game event handler threw a value that is not an exception",
                               life->alive ? this : nullptr);
        }
        // The queues went with the bus, so the loop condition must not be read again.
        if (!life->alive)
            return;
    }
}

}  // namespace core
