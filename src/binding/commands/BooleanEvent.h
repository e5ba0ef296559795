#pragma once

#include "binding/commands/SceneEventClass.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"
#include "engine/scene/SceneEvent.h"

namespace binding {

// The engine's scene event with one bool argument, as a class of its own, so view models
// can hold one (by shared pointer), expose it as a bindable property and invoke it with
// true when a cue is due. Its listeners are set in scene and template files like any
// SceneEvent<bool> field (a list of listeners); a std::shared_ptr<BooleanEvent> field is
// read the same way (made when empty), and an instantiated copy gets events of its own.
class BooleanEvent : public engine::SceneEvent<bool>, public core::PlainObject {
public:
    using SceneEventBase = engine::SceneEvent<bool>;
};

}  // namespace binding

CORE_TYPE_NAME(binding::BooleanEvent, "Vorrel.DataBinding.BooleanEvent");
