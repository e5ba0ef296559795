#include "engine/physics/RigidBody.h"

#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Steps in a row below the sleep threshold before a body falls asleep.
constexpr int QuietStepsToSleep = 10;
}  // namespace

void RigidBody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    WakeUp();
}

void RigidBody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    WakeUp();
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic)
        return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force * InverseMass();
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
    WakeUp();
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic)
        return;
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += torque * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += torque * InverseMass();
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
    WakeUp();
}

void RigidBody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::Zero();
    pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::Zero();
}

void RigidBody::WakeUp() {
    sleeping_ = false;
    quietSteps_ = 0;
}

Vector3 RigidBody::Constrained(Vector3 v, bool rotation) const {
    using enum RigidBodyConstraints;
    const RigidBodyConstraints x = rotation ? FreezeRotationX : FreezePositionX;
    const RigidBodyConstraints y = rotation ? FreezeRotationY : FreezePositionY;
    const RigidBodyConstraints z = rotation ? FreezeRotationZ : FreezePositionZ;
    if (HasConstraint(constraints, x))
        v.x = 0.0f;
    if (HasConstraint(constraints, y))
        v.y = 0.0f;
    if (HasConstraint(constraints, z))
        v.z = 0.0f;
    return v;
}

void RigidBody::Integrate(float dt) {
    if (isKinematic || sleeping_ || dt <= 0.0f) {
        pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::Zero();
        return;
    }
    velocity_ = Constrained(velocity_ + pendingAcceleration_ * dt, false);
    angularVelocity_ = Constrained(angularVelocity_ + pendingAngularAcceleration_ * dt, true);
    pendingAcceleration_ = pendingAngularAcceleration_ = Vector3::Zero();
    if (maxAngularVelocity >= 0.0f)
        angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_, maxAngularVelocity);

    Transform& t = GetTransform();
    if (velocity_.SqrMagnitude() > 0.0f)
        t.SetPosition(t.Position() + velocity_ * dt);
    const float rate = angularVelocity_.Magnitude();
    if (rate > 0.0f)
        t.SetRotation(Quaternion::AngleAxis(rate * dt * Mathf::Rad2Deg, angularVelocity_ / rate) *
                      t.Rotation());

    velocity_ *= Mathf::Max(0.0f, 1.0f - drag * dt);
    angularVelocity_ *= Mathf::Max(0.0f, 1.0f - angularDrag * dt);

    if (velocity_.SqrMagnitude() + angularVelocity_.SqrMagnitude() < SleepThreshold) {
        if (++quietSteps_ >= QuietStepsToSleep)
            Sleep();
    } else {
        quietSteps_ = 0;
    }
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find())
        world->Remove(*this);
}

}  // namespace engine
