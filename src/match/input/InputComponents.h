#pragma once

namespace match {

// Registers the touch utilities (gestures, virtual buttons, the gesture list, drags, the
// level handler base) by name.
void RegisterInputComponents();

}  // namespace match
