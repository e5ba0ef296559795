#pragma once

#include <memory>

#include "core/TypeName.h"
#include "core/reflection/Reflected.h"
#include "engine/scene/SceneEvent.h"

namespace binding {

// The engine's scene event without arguments, as a class of its own, so view models and
// binders can hold one by shared pointer and pass it through a bindable property (an
// "all items have arrived" cue). Its listeners are set in scene and template files like
// any SceneEvent<> field; a std::shared_ptr<VoidEvent> field is read the same way (made
// when empty), and an instantiated copy gets an event of its own.
class VoidEvent : public engine::SceneEvent<>, public core::PlainObject {};

}  // namespace binding

CORE_TYPE_NAME(binding::VoidEvent, "Vorrel.DataBinding.VoidEvent");

namespace engine {

template <>
struct FieldValueReader<binding::VoidEvent> {
    static void Read(binding::VoidEvent& event, const nlohmann::json& j, FieldReader& reader) {
        FieldValueReader<SceneEvent<>>::Read(event, j, reader);
    }
};

template <>
struct FieldCopier<binding::VoidEvent> {
    static void Copy(binding::VoidEvent& target, const binding::VoidEvent& source,
                     const CopyMap& map) {
        FieldCopier<SceneEvent<>>::Copy(target, source, map);
    }
};

template <>
struct FieldValueReader<std::shared_ptr<binding::VoidEvent>> {
    static void Read(std::shared_ptr<binding::VoidEvent>& event, const nlohmann::json& j,
                     FieldReader& reader) {
        if (!event)
            event = std::make_shared<binding::VoidEvent>();
        FieldValueReader<binding::VoidEvent>::Read(*event, j, reader);
    }
};

template <>
struct FieldCopier<std::shared_ptr<binding::VoidEvent>> {
    static void Copy(std::shared_ptr<binding::VoidEvent>& target,
                     const std::shared_ptr<binding::VoidEvent>& source, const CopyMap& map) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target || target == source)
            target = std::make_shared<binding::VoidEvent>();
        FieldCopier<binding::VoidEvent>::Copy(*target, *source, map);
    }
};

}  // namespace engine
