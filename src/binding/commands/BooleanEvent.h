#pragma once

#include <memory>

#include "core/TypeName.h"
#include "core/reflection/Reflected.h"
#include "engine/scene/SceneEvent.h"

namespace binding {

// The engine's scene event with one bool argument, as a class of its own, so view models
// can hold one (by shared pointer), expose it as a bindable property and invoke it with
// true when a cue is due. Its listeners are set in scene and template files like any
// SceneEvent<bool> field (a list of listeners); a std::shared_ptr<BooleanEvent> field is
// read the same way (made when empty), and an instantiated copy gets events of its own.
class BooleanEvent : public engine::SceneEvent<bool>, public core::PlainObject {};

}  // namespace binding

CORE_TYPE_NAME(binding::BooleanEvent, "Vorrel.DataBinding.BooleanEvent");

namespace engine {

template <>
struct FieldValueReader<binding::BooleanEvent> {
    static void Read(binding::BooleanEvent& event, const nlohmann::json& j, FieldReader& reader) {
        FieldValueReader<SceneEvent<bool>>::Read(event, j, reader);
    }
};

template <>
struct FieldCopier<binding::BooleanEvent> {
    static void Copy(binding::BooleanEvent& target, const binding::BooleanEvent& source,
                     const CopyMap& map) {
        FieldCopier<SceneEvent<bool>>::Copy(target, source, map);
    }
};

template <>
struct FieldValueReader<std::shared_ptr<binding::BooleanEvent>> {
    static void Read(std::shared_ptr<binding::BooleanEvent>& event, const nlohmann::json& j,
                     FieldReader& reader) {
        if (!event)
            event = std::make_shared<binding::BooleanEvent>();
        FieldValueReader<binding::BooleanEvent>::Read(*event, j, reader);
    }
};

template <>
struct FieldCopier<std::shared_ptr<binding::BooleanEvent>> {
    static void Copy(std::shared_ptr<binding::BooleanEvent>& target,
                     const std::shared_ptr<binding::BooleanEvent>& source, const CopyMap& map) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target || target == source)
            target = std::make_shared<binding::BooleanEvent>();
        FieldCopier<binding::BooleanEvent>::Copy(*target, *source, map);
    }
};

}  // namespace engine
