#pragma once

#include "engine/fields/Enum.h"
#include "engine/math/Vector2.h"

namespace engine {

// Where a finger is in its life. A touch reports Began on its first frame, Moved or
// Stationary while it stays down, and Ended (lifted) or Canceled (taken by the system) on
// its last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
ENGINE_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

// One finger on the screen this frame. Positions are in screen pixels, origin at the
// bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // where the finger is now
    Vector2 rawPosition;    // where it first touched; does not follow the drag
    Vector2 deltaPosition;  // moved since the previous frame
    float deltaTime = 0;    // real seconds between the last two reports of this finger
    int tapCount = 1;       // 2 for the second of two quick taps at one place, and so on
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
