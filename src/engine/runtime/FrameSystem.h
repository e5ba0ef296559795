#pragma once

#include <memory>

#include "engine/object/Signal.h"
#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"

namespace engine {

// Base of an engine system that runs once per frame at one of the engine's hooks (tweens,
// scheduled calls, asynchronous loads). The instance is an engine local: an engine reset
// destroys it, and the next call to Instance() makes a fresh one hooked to the new engine.
//
// Derived provides `static Signal<>& Hook(Engine&)` and `void Tick()`.
template <class Derived>
class FrameSystem {
public:
    FrameSystem() = default;
    FrameSystem(const FrameSystem&) = delete;
    FrameSystem& operator=(const FrameSystem&) = delete;

    static Derived& Instance() {
        Engine& engine = Engine::Get();
        Derived& system = engine.Local<Derived>();
        if (!system.hook_.Active())
            system.hook_ = Derived::Hook(engine).Subscribe([&system] { system.Tick(); });
        return system;
    }

    // The instance of the current engine, or nullptr when none was made since the last reset.
    static Derived* IfExists() { return Engine::Get().FindLocal<Derived>(); }

private:
    Subscription hook_;
};

}  // namespace engine
