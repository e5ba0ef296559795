#pragma once

#include <concepts>

namespace core {

// The marker every game event implements. An event class has an empty constructor and
// public fields that the raiser fills after construction; the bus dispatches on the exact
// class of the event object.
struct IGameEvent {
    virtual ~IGameEvent() = default;
};

template <class T>
concept GameEventType = std::derived_from<T, IGameEvent> && !std::same_as<T, IGameEvent>;

}  // namespace core
