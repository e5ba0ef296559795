#pragma once

#include <cstddef>

#include "core/Delegate.h"
#include "core/Event.h"
#include "engine/math/Vector3.h"

namespace match {

// A drag event with a position. The drag events are static and outlive scenes, so a handler
// whose owner was destroyed is dropped (on the next subscription, count or raise) rather than
// kept for ever.
class DragEvent {
public:
    using Handler = core::Delegate<void(const engine::Vector3&)>;

    void Add(Handler handler);
    void Remove(const Handler& handler) { event_.Remove(handler); }
    void Clear() { event_.Clear(); }
    // The live handlers.
    std::size_t Count();
    // Calls the live handlers in subscription order; nothing without any.
    void Raise(const engine::Vector3& position);

private:
    void DropDead();

    core::Event<const engine::Vector3&> event_;
};

}  // namespace match
