#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // continuous, divided by the mass (inertia), over the next fixed step
    Acceleration,    // continuous, ignoring the mass, over the next fixed step
    Impulse,         // at once, divided by the mass (inertia)
    VelocityChange,  // at once, ignoring the mass
};
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Axes a rigid body may not move along or turn about (world axes).
enum class RigidBodyConstraints {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
ENGINE_FLAGS(RigidBodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
             FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
             FreezeAll)

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidBodyConstraints set, RigidBodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A body the physics step moves by its velocity and turns by its angular velocity (about
// any axis, radians per second, world space). There is no gravity and no collision
// response: the arena is flat and movers handle walls. A kinematic body is moved only by
// code; forces and torques on it are ignored. The inertia about every axis is taken to be
// the mass.
//
// A body whose speeds stay below the sleep threshold for a few steps falls asleep (speeds
// zeroed, no integration) until WakeUp, a force, a torque or a new velocity.
class RigidBody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;                // slows the velocity, per second
    float angularDrag = 0.05f;        // slows the angular velocity, per second
    float maxAngularVelocity = 7.0f;  // radians per second
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("mass", &RigidBody::mass), Field("drag", &RigidBody::drag),
                               Field("angularDrag", &RigidBody::angularDrag),
                               Field("maxAngularVelocity", &RigidBody::maxAngularVelocity),
                               Field("isKinematic", &RigidBody::isKinematic),
                               Field("constraints", &RigidBody::constraints));
    }

    // The body is at rest while its squared speed plus squared angular speed stays below this.
    static constexpr float SleepThreshold = 0.005f;

    const Vector3& Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    const Vector3& AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();

    // One physics step of dt seconds (called by the physics world).
    void Integrate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    float InverseMass() const { return mass > 1e-6f ? 1.0f / mass : 0.0f; }
    Vector3 Constrained(Vector3 v, bool rotation) const;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 pendingAcceleration_;         // from forces, applied over the next step
    Vector3 pendingAngularAcceleration_;  // from torques, applied over the next step
    bool sleeping_ = false;
    int quietSteps_ = 0;
};

}  // namespace engine
