#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/SceneEvent.h"

namespace binding {

// A scene event made a class of its own (BooleanEvent, VoidEvent), so view models can hold
// one by shared pointer and pass it through a bindable property. It names its event type
// as SceneEventBase and is read and copied as that event: listeners come from scene and
// template files, a std::shared_ptr field is made when empty, and an instantiated copy gets
// an event of its own.
template <class E>
concept SceneEventClass = requires {
    typename E::SceneEventBase;
}
&&std::is_base_of_v<typename E::SceneEventBase, E>;

}  // namespace binding

namespace engine {

template <binding::SceneEventClass E>
struct FieldValueReader<E> {
    static void Read(E& event, const nlohmann::json& j, FieldReader& reader) {
        FieldValueReader<typename E::SceneEventBase>::Read(event, j, reader);
    }
};

template <binding::SceneEventClass E>
struct FieldCopier<E> {
    static void Copy(E& target, const E& source, const CopyMap& map) {
        FieldCopier<typename E::SceneEventBase>::Copy(target, source, map);
    }
};

template <binding::SceneEventClass E>
struct FieldValueReader<std::shared_ptr<E>> {
    static void Read(std::shared_ptr<E>& event, const nlohmann::json& j, FieldReader& reader) {
        if (!event)
            event = std::make_shared<E>();
        FieldValueReader<E>::Read(*event, j, reader);
    }
};

template <binding::SceneEventClass E>
struct FieldCopier<std::shared_ptr<E>> {
    static void Copy(std::shared_ptr<E>& target, const std::shared_ptr<E>& source,
                     const CopyMap& map) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target || target == source)
            target = std::make_shared<E>();
        FieldCopier<E>::Copy(*target, *source, map);
    }
};

}  // namespace engine
