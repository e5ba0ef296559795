#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace match {

// How the joystick sits on the screen: fixed, fixed until touched then floating, or floating
// wherever the finger goes down.
enum class JoystickerMode : int32_t { Fixed = 0, FixedFloating = 1, Floating = 2 };
ENGINE_ENUM(JoystickerMode, Fixed, FixedFloating, Floating)

}  // namespace match
