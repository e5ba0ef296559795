#pragma once

namespace match {

// Registers the components that steer trains and read touches: the player's train and its
// joystick, the computer train, and the touch utilities (once).
void RegisterTrainControlComponents();

}  // namespace match
