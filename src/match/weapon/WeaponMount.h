#pragma once

#include "engine/object/GameObject.h"

namespace match {

class Train;

// Mounts a weapon template on the train's weapon anchor: local position zero, identity
// rotation, and either the template's own local scale or scale one. The weapon's animator
// becomes the train's. Returns the mounted copy (nullptr when the train has no anchor).
engine::GameObject* MountWeapon(Train& train, const engine::GameObject& original, bool unitScale);

}  // namespace match
