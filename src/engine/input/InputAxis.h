#pragma once

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

// A named axis or button (Input::GetAxis, GetButton). Key axes read -1, 0 or 1 raw and move
// smoothly toward that value: `sensitivity` units per second toward a pressed direction,
// `gravity` back to 0, and with `snap` a reversed direction starts from 0. Mouse axes read
// the mouse movement of the frame in pixels times `sensitivity`. Several entries may share a
// name: the axis reads the one with the largest magnitude and the button is held when any
// entry's positive key is.
struct InputAxis {
    enum class Source { Keys, MouseX, MouseY };

    std::string name;
    Source source = Source::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
};

}  // namespace engine
