#pragma once

#include "binding/commands/SceneEventClass.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"
#include "engine/scene/SceneEvent.h"

namespace binding {

// The engine's scene event without arguments, as a class of its own (an "all items have
// arrived" cue a binder passes on). See SceneEventClass for how it is read and copied.
class VoidEvent : public engine::SceneEvent<>, public core::PlainObject {
public:
    using SceneEventBase = engine::SceneEvent<>;
};

}  // namespace binding

CORE_TYPE_NAME(binding::VoidEvent, "Vorrel.DataBinding.VoidEvent");
