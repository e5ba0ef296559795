#pragma once

#include "engine/fields/Enum.h"
#include "engine/math/Vector2.h"

namespace engine {

// What a pointer sample does. The input system reports a canceled touch as an Up with
// `canceled` set; the UI event system takes it as Cancel (no click, no drop).
enum class PointerPhase {
    Down,    // a finger touched, or the mouse button went down
    Move,    // the pointer moved (or stayed) while down; for the mouse also hovering
    Up,      // the finger lifted or the button was released
    Cancel,  // the system took the pointer away
};
ENGINE_ENUM(PointerPhase, Down, Move, Up, Cancel)

// One pointer event of this frame, as the UI event system reads them (Input::PointerEvents).
// Touches use their finger id (0, 1, ...); the left mouse button is pointer MousePointerId.
struct PointerEvent {
    static constexpr int MousePointerId = -1;

    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // moved since the pointer's previous event (Move and Up)
    bool pressed = false;   // the pointer is down after this event (Move: dragging, not hovering)
    bool canceled = false;  // an Up that the system took away (a canceled touch)
};

}  // namespace engine
