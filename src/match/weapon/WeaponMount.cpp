#include "match/weapon/WeaponMount.h"

#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "match/Train.h"

namespace match {

engine::GameObject* MountWeapon(Train& train, const engine::GameObject& original, bool unitScale) {
    if (!train.weaponNode) {
        engine::Log::Error("The train has no weapon anchor", &train);
        return nullptr;
    }
    engine::GameObject& weapon = engine::Instantiate(original, train.weaponNode.Get(), false);
    engine::Transform& transform = weapon.GetTransform();
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    if (unitScale)
        transform.SetLocalScale(engine::Vector3::One());
    train.animator = weapon.GetComponent<engine::Animator>();
    return &weapon;
}

}  // namespace match
