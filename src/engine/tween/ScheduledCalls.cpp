/*
 * Add queues a call with its due time and the current frame; Tick, run from the frame hook, picks
 * the due ones, orders them and runs each once. Ids only grow, so they both settle ties and find
 * an entry again after the list has changed.
 */
#include "engine/tween/ScheduledCalls.h"

#include <algorithm>

#include "engine/object/Component.h"
#include "engine/time/Time.h"

namespace engine {

void ScheduledCalls::Add(Component& owner, std::string method, double due,
                         std::function<void()> call) {
    entries_.push_back({++nextId_, Ref<Component>(&owner), std::move(method), due,
                        Time::FrameCount(), std::move(call)});
}

void ScheduledCalls::Cancel(const Component& owner, std::string_view method) {
    std::erase_if(entries_, [&](const Entry& e) {
        return e.owner.Get() == &owner && (method.empty() || e.method == method);
    });
}

bool ScheduledCalls::IsScheduled(const Component& owner, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // An empty name matches only calls added with an empty name here, while Cancel takes it as
        // every call of the owner.
        return e.owner.Get() == &owner && e.method == method;
    });
}

void ScheduledCalls::Tick() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    const double now = Time::TimeSinceStart();
    const int frame = Time::FrameCount();
    struct Due {
        double due;
        uint64_t id;
    };
    // Only times and ids are collected, since a running call may add or erase entries and
    // invalidate references into entries_.
    std::vector<Due> due;
    // The frame test holds back a call with zero delay until a later frame, so a call that
    // reschedules itself cannot loop within one Tick.
    for (const Entry& e : entries_)
        if (e.due <= now && e.frame < frame)
            due.push_back({e.due, e.id});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.due != b.due ? a.due < b.due : a.id < b.id;
    });
    // A call may cancel or schedule others: look each one up again just before it runs.
    for (const Due& d : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.id == d.id; });
        if (it == entries_.end())
            continue;
        // Moved out and erased before it runs, so the call can schedule the same method again and
        // changes to entries_ cannot destroy it midway.
        std::function<void()> call = std::move(it->call);
        entries_.erase(it);
        if (call)
            call();
    }
}

}  // namespace engine
