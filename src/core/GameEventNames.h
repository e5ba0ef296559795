#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "core/IGameEvent.h"
#include "core/TypeName.h"

namespace core {

// Full names of event classes for log lines ("Vorrel.GameEvent.HitWallEvent"). The bus
// only sees an event's runtime class, so every typed entry point records its class's name
// once; a class never seen by one falls back to its C++ name.
namespace detail {
void RememberGameEventName(std::type_index type, std::string_view name);
}  // namespace detail

template <GameEventType T>
void RememberGameEventName() {
    static const bool remembered = (detail::RememberGameEventName(typeid(T), TypeName<T>()), true);
    (void)remembered;
}

// The full name of the event's runtime class.
std::string GameEventName(const IGameEvent& event);

}  // namespace core
