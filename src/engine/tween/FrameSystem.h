#pragma once

#include <memory>

#include "engine/object/Signal.h"
#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Base of an engine system that runs once per frame at one of the engine's hooks (tweens,
// scheduled calls, asynchronous loads). The instance lives inside its own subscription to
// the hook: when an engine reset destroys the hooks, the instance goes with them, and the
// next call to Instance() makes a fresh one hooked to the new engine. Nothing of a dead
// engine survives in a static.
//
// Derived provides `static Signal<>& Hook(Engine&)` and `void Tick()`.
template <class Derived>
class FrameSystem {
public:
    FrameSystem() = default;
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;

    static Derived& Instance() {
        if (auto live = Current().lock())
            return *live;
        auto created = std::make_shared<Derived>();
        Current() = created;
        Derived& system = *created;
        system.hook_ = Derived::Hook(Engine::Get()).Subscribe([created] { created->Tick(); });
        return system;
    }

    // The instance of the current engine, or nullptr when none was made since the last reset.
    static Derived* IfExists() { return Current().lock().get(); }

private:
    static std::weak_ptr<Derived>& Current() {
        static std::weak_ptr<Derived> current;
        return current;
    }

    Subscription hook_;
};

}  // namespace engine
