#pragma once

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// One raw event from the platform (a window front end, or a script in tests).
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp
    };
    Type type = Type::KeyDown;
    int id = 0;  // the finger id for touches, the button (0 left, 1 right, 2 middle) for mouse
    KeyCode key = KeyCode::None;
    Vector2 position;  // screen pixels, origin bottom-left (touches and mouse)
};

// Where input comes from. Polled once at the start of each frame for the events that
// arrived since the previous poll, in arrival order.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
