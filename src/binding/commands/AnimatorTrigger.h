#pragma once

#include "core/Event.h"
#include "core/TypeName.h"
#include "core/reflection/Reflected.h"

namespace binding {

// A one-shot cue a view model fires at its view (an animation, a particle effect): the
// bound binder subscribes to the two events. Subscribing and unsubscribing are the events'
// own (copy-on-write, safe from any thread); firing with no subscriber does nothing.
class AnimatorTrigger : public core::PlainObject {
public:
    core::Event<> SetEvent;
    core::Event<> ResetEvent;

    void SetTrigger() { SetEvent.Raise(); }
    void ResetTrigger() { ResetEvent.Raise(); }
};

}  // namespace binding

CORE_TYPE_NAME(binding::AnimatorTrigger, "Vorrel.DataBinding.AnimatorTrigger");
