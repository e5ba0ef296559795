#pragma once

#include "engine/object/Ref.h"
#include "match/input/DragProcessor.h"

namespace match {

// The scene's drag processor, found through Instance, with helpers to subscribe a
// handler triple to the static drag events and to start a drag by hand.
class InputManager : public DragProcessor {
public:
    // The live one; logs "Can not find InputManager instance" when there is none.
    static InputManager* Instance();

    static void DetachEvent(DragEvent::Handler onStart, DragEvent::Handler onDragging,
                            DragEvent::Handler onEnd);
    static void UnDetachEvent(const DragEvent::Handler& onStart,
                              const DragEvent::Handler& onDragging,
                              const DragEvent::Handler& onEnd);
    // Starts a drag at once, at the first touch (zero without a touch).
    void ForceDragging() { StartDrag(); }

    void Awake() override;

private:
    static inline engine::Ref<InputManager> instance_;
};

}  // namespace match
