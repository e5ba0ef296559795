#pragma once

#include <nlohmann/json.hpp>

#include "engine/fields/FieldCopy.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneEvent.h"

namespace ui {

// The scene file's listeners of a screen state's event, in a form a list of states can
// hold: copies take the listeners and leave out whatever code subscribed to the event.
struct StateListeners {
    engine::SceneEvent<> event;

    StateListeners() = default;
    StateListeners(const StateListeners& other) { event.listeners = other.event.listeners; }
    StateListeners& operator=(const StateListeners& other) {
        event.listeners = other.event.listeners;
        return *this;
    }

    void Invoke() const { event.Invoke(); }
};

}  // namespace ui

template <>
struct engine::FieldValueReader<ui::StateListeners> {
    static void Read(ui::StateListeners& value, const nlohmann::json& j, FieldReader& reader) {
        FieldValueReader<SceneEvent<>>::Read(value.event, j, reader);
    }
};

template <>
struct engine::FieldCopier<ui::StateListeners> {
    static void Copy(ui::StateListeners& target, const ui::StateListeners& source,
                     const CopyMap& map) {
        FieldCopier<SceneEvent<>>::Copy(target.event, source.event, map);
    }
};
