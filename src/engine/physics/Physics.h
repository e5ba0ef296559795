#pragma once

#include <string>

namespace engine {

// Settings of the current engine's physics (see PhysicsWorld); they return to their
// defaults after Engine::Reset.
class Physics {
public:
    // The tag of solid colliders that block character movers; "Wall" unless changed.
    static const std::string& WallTag();
    static void SetWallTag(std::string tag);

    // Colliders on the two layers neither trigger nor block each other while ignored.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

// Registers the scene-placeable physics and navigation components (SphereCollider,
// BoxCollider, CapsuleCollider, CharacterMover, RigidBody, NavigationArea, NavigationAgent)
// with the ComponentRegistry. Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
