#pragma once

#include <memory>

#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"

namespace engine {

// One T per engine instance, for systems (physics, navigation) whose state must not
// outlive the engine: the first Get() after Engine::Reset() builds a fresh T.
//
// The engine's death is noticed through a subscription on one of its signals: the callback
// holds a token, and destroying the engine destroys the callback and so the token.
template <class T>
class PerEngine {
public:
    // The current engine's T, built on first use.
    static T& Get() {
        Slot& slot = Instance();
        if (!slot.instance || slot.engineToken.expired()) {
            slot.instance.reset();
            auto token = std::make_shared<char>();
            slot.engineToken = token;
            slot.watch = Engine::Get().QuittingSignal().Subscribe([token] {});
            slot.instance = std::make_unique<T>();
        }
        return *slot.instance;
    }

    // The current engine's T, or nullptr when none has been built since the last reset.
    static T* Find() {
        Slot& slot = Instance();
        if (!slot.instance || slot.engineToken.expired())
            return nullptr;
        return slot.instance.get();
    }

private:
    struct Slot {
        std::unique_ptr<T> instance;
        std::weak_ptr<char> engineToken;
        Subscription watch;
    };
    // Never destroyed: components disabled while the engine shuts down at process exit may
    // still ask for it after other statics are gone.
    static Slot& Instance() {
        static Slot* slot = new Slot();
        return *slot;
    }
};

}  // namespace engine
