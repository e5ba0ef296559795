#pragma once

#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Subscription.h"

namespace binding::detail {

// Tells the binding layer when a component it holds is destroyed, while the component is
// still whole: the engine releases the tokens a component owns right after its OnDestroy
// (and, failing that, in its destructor, when only its address may be used).
//
// Each component gets one owned token however often it is watched; callbacks run once, in
// the order they were added. Releasing the returned token cancels the callback.
class DestructionWatch {
public:
    [[nodiscard]] static engine::Subscription Watch(engine::Component& component,
                                                    std::function<void()> onDestroyed);
};

}  // namespace binding::detail
