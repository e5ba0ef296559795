#pragma once

#include <memory>

#include "engine/object/Subscription.h"
#include "engine/runtime/Engine.h"

namespace engine {

// One T per engine instance: made on first use and destroyed together with the engine, so
// an Engine::Reset (tests) starts the next engine with a fresh T and nothing keeps pointers
// into a dead one.
//
// The engine's quitting signal owns the state through a do-nothing callback: when the
// engine goes, its signals go, the callback goes and the state with it. The static weak
// handle only tells whether the current engine already has one. Never call this from a
// destructor that may run while the engine is being torn down.
template <class T>
T& EngineLocal() {
    struct Keeper {
        std::shared_ptr<T> state;
        Subscription token;
    };
    static std::weak_ptr<T> current;
    if (auto alive = current.lock())
        return *alive;
    auto keeper = std::make_shared<Keeper>();
    keeper->state = std::make_shared<T>();
    current = keeper->state;
    T& state = *keeper->state;
    Subscription token = Engine::Get().QuittingSignal().Subscribe([keeper] {});
    keeper->token = std::move(token);
    return state;
}

}  // namespace engine
