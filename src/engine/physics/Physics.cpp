#include "engine/physics/Physics.h"

#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

const std::string& Physics::WallTag() {
    return PhysicsWorld::Get().WallTag();
}

void Physics::SetWallTag(std::string tag) {
    PhysicsWorld::Get().SetWallTag(std::move(tag));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::Get().LayersInteract(layerA, layerB);
}

void RegisterPhysicsComponents() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<CharacterMover>("CharacterMover");
    ComponentRegistry::Register<RigidBody>("RigidBody")
        .Method("WakeUp", &RigidBody::WakeUp)
        .Method("Sleep", &RigidBody::Sleep);
    ComponentRegistry::Register<NavigationArea>("NavigationArea");
    ComponentRegistry::Register<NavigationAgent>("NavigationAgent")
        .Method("ResetPath", &NavigationAgent::ResetPath)
        .Method("SetIsStopped", &NavigationAgent::SetIsStopped);
}

}  // namespace engine
