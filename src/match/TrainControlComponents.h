#pragma once

namespace match {

// Registers the components that steer trains (once): the player's train and its joystick,
// and the computer train.
void RegisterTrainControlComponents();

}  // namespace match
