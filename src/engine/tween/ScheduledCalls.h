#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/FrameSystem.h"

namespace engine {

class Component;

// Calls scheduled by Component::Invoke: each runs once its scaled time is due, after the
// Update phase (the AfterUpdate hook), never in the frame it was scheduled. Due calls run in
// the order of their due times (ties: the order they were scheduled). Calls of destroyed
// components are dropped.
class ScheduledCalls : public FrameSystem<ScheduledCalls> {
public:
    static Signal<>& Hook(Engine& engine) { return engine.AfterUpdate(); }

    void Add(Component& owner, std::string method, double due, std::function<void()> call);
    // Cancels the owner's calls of that method, or all of them for an empty name.
    void Cancel(const Component& owner, std::string_view method);
    bool IsScheduled(const Component& owner, std::string_view method) const;

    void Tick();

private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        std::string method;
        double due;
        int frame;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
