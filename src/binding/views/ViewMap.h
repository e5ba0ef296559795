#pragma once

#include <memory>

#include "binding/views/Sequence.h"
#include "core/Dictionary.h"
#include "core/reflection/Value.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// The item views of a collection binding, one per distinct element, in a predictable
// order. Views are held weakly: the scene owns them.
using ViewMap = core::Dictionary<core::Value, engine::Ref<engine::GameObject>, ValueHash>;
using ViewMapPointer = std::shared_ptr<ViewMap>;

}  // namespace binding
