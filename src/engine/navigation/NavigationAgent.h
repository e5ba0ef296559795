#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

// How the current path relates to the destination asked for.
enum class NavigationPathStatus {
    Complete,  // reaches the destination as asked
    Partial,   // reaches the destination moved onto the walkable floor
    Invalid,   // no path
};
ENGINE_ENUM(NavigationPathStatus, Complete, Partial, Invalid)

// Walks its object over the walkable floor (NavigationArea less the walls) to a destination.
// Every frame, after Update and by the frame's scaled time, it turns its heading (yaw)
// towards the next corner of its path by at most angularSpeed degrees per second and moves
// along that heading. Its speed changes by at most `acceleration` per second, drops while
// the corner lies off to the side (so it turns on the spot rather than circling) and brakes
// to stop `stoppingDistance` short of the destination. Its position is kept walkable every
// frame. Only the x and z of positions matter; the object's height is left alone.
class NavigationAgent : public Component {
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("speed", &NavigationAgent::speed),
                               Field("angularSpeed", &NavigationAgent::angularSpeed),
                               Field("acceleration", &NavigationAgent::acceleration),
                               Field("stoppingDistance", &NavigationAgent::stoppingDistance),
                               Field("radius", &NavigationAgent::radius));
    }

    // Plans a path to `target`, moved onto the walkable floor of the agent's area when it
    // lies outside it or inside a wall. Returns whether there is a path (status Complete or
    // Partial); without an area or a way there the agent has no path and stands still.
    bool SetDestination(const Vector3& target);
    // The destination being walked to (after clamping to the floor).
    const Vector3& Destination() const { return destination_; }
    NavigationPathStatus PathStatus() const { return status_; }
    // True from a successful SetDestination until ResetPath or a failed one; it stays true
    // once the agent has arrived.
    bool HasPath() const { return hasPath_; }
    // Length of the path still ahead from the agent's position, 0 without a path.
    float RemainingDistance() const;
    // The corners still ahead, the destination last.
    std::vector<Vector3> PathCorners() const;
    void ResetPath();

    // A stopped agent keeps its path but does not move (its speed drops to zero at once).
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped);

    // The agent's motion of the last frame, per second.
    const Vector3& Velocity() const { return velocity_; }

    // One frame of dt seconds (called by the navigation world).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 Position2() const;

    Vector3 destination_;
    NavigationPathStatus status_ = NavigationPathStatus::Invalid;
    std::vector<Vector2> corners_;
    size_t corner_ = 0;  // the corner walked to now
    bool hasPath_ = false;
    bool isStopped_ = false;
    float currentSpeed_ = 0.0f;
    Vector3 velocity_;
};

}  // namespace engine
