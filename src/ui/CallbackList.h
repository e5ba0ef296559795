#pragma once

#include "core/Delegate.h"
#include "core/Event.h"

namespace ui {

// The callbacks code registers on a screen state or a message box: delegates compared by
// owner and method, a destroyed owner's callback skipped. A copy starts empty, because
// registrations belong to the live object, not to the scene data it was copied from.
class CallbackList {
public:
    using Handler = core::Delegate<void()>;

    CallbackList() = default;
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    // An empty handler is ignored.
    void Add(const Handler& handler) { event_.Add(handler); }
    void Remove(const Handler& handler) { event_.Remove(handler); }
    bool Empty() const { return event_.Empty(); }
    void Invoke() const { event_.Raise(); }

private:
    core::Event<> event_;
};

}  // namespace ui
