#pragma once

#include "engine/object/GameObject.h"

namespace engine {

class CopyMap;

// Copies an object tree (a template or a live object): names, tags, layers, active flags,
// transforms and every registered component with its declared fields. References that point
// inside the copied tree point at the copies. The copy goes under `parent` (keeping its local
// values, or its world values with worldPositionStays), or to the root of the active scene,
// and then wakes up like any new object. Object names are kept as they are.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);

namespace detail {
// Copies the component's object as Instantiate does and gives the copy of the component.
// Throws std::invalid_argument when the component's type cannot be copied (not registered).
Component& InstantiateFor(const Component& component, Transform* parent, bool worldPositionStays);
}  // namespace detail

// The same, returning the copy's component that corresponds to `component`.
template <class T>
T& Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(detail::InstantiateFor(component, parent, worldPositionStays));
}

namespace detail {
// Builds the copy in `scene` without waking it; the caller moves and activates it.
GameObject& CopyTree(const GameObject& original, Scene& scene, CopyMap& map);
}  // namespace detail

}  // namespace engine
