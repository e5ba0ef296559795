#include "engine/navigation/NavigationAgent.h"

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/navigation/NavigationPlanner.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {

// The planner of the area the point stands in, for agents of this radius.
const NavigationPlanner* PlannerAt(const Vector2& point, float radius) {
    NavigationWorld& world = NavigationWorld::Get();
    NavigationArea* area = world.AreaFor(point);
    return area ? &world.PlannerFor(*area, radius) : nullptr;
}

}  // namespace

Vector2 NavigationAgent::Position2() const {
    return Vector2::FromXZ(GetTransform().Position());
}

bool NavigationAgent::SetDestination(const Vector3& target) {
    hasPath_ = false;
    corners_.clear();
    corner_ = 0;
    status_ = NavigationPathStatus::Invalid;
    const Vector2 here = Position2();
    const NavigationPlanner* planner = PlannerAt(here, radius);
    if (!planner)
        return false;
    const Vector2 wanted = Vector2::FromXZ(target);
    const auto from = planner->ClampToWalkable(here);
    const auto to = planner->ClampToWalkable(wanted);
    if (!from || !to || !planner->FindPath(*from, *to, corners_)) {
        corners_.clear();
        return false;
    }
    destination_ = Vector3::FromXZ(*to, target.y);
    hasPath_ = true;
    status_ = (*to - wanted).SqrMagnitude() > 1e-8f ? NavigationPathStatus::Partial
                                                    : NavigationPathStatus::Complete;
    return true;
}

float NavigationAgent::RemainingDistance() const {
    if (!hasPath_ || corner_ >= corners_.size())
        return 0.0f;
    float length = Vector2::Distance(Position2(), corners_[corner_]);
    for (size_t k = corner_ + 1; k < corners_.size(); ++k)
        length += Vector2::Distance(corners_[k - 1], corners_[k]);
    return length;
}

std::vector<Vector3> NavigationAgent::PathCorners() const {
    std::vector<Vector3> out;
    if (!hasPath_)
        return out;
    const float y = GetTransform().Position().y;
    for (size_t k = corner_; k < corners_.size(); ++k)
        out.push_back(Vector3::FromXZ(corners_[k], y));
    return out;
}

void NavigationAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    corner_ = 0;
    status_ = NavigationPathStatus::Invalid;
    currentSpeed_ = 0.0f;
    velocity_ = Vector3::Zero();
}

void NavigationAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) {
        currentSpeed_ = 0.0f;
        velocity_ = Vector3::Zero();
    }
}

void NavigationAgent::Tick(float dt) {
    if (!hasPath_ || isStopped_ || corners_.empty() || dt <= 0.0f) {
        if (dt > 0.0f)
            velocity_ = Vector3::Zero();
        return;
    }
    Transform& t = GetTransform();
    const Vector3 start = t.Position();
    const NavigationPlanner* planner = PlannerAt(Vector2::FromXZ(start), radius);
    if (!planner)
        return;
    Vector2 pos = planner->ClampToWalkable(Vector2::FromXZ(start)).value_or(Vector2::FromXZ(start));

    // Head for the farthest corner in sight; plan again when the current one is out of sight
    // (the agent was pushed off its way, or a wall moved).
    while (corner_ + 1 < corners_.size() && planner->IsClear(pos, corners_[corner_ + 1]))
        ++corner_;
    if (!planner->IsClear(pos, corners_[corner_])) {
        std::vector<Vector2> fresh;
        if (planner->FindPath(pos, corners_.back(), fresh)) {
            corners_ = std::move(fresh);
            corner_ = 0;
        }
    }
    const Vector2 target = corners_[corner_];
    const Vector2 toTarget = target - pos;
    const float distance = toTarget.Magnitude();
    float remaining = distance;
    for (size_t k = corner_ + 1; k < corners_.size(); ++k)
        remaining += Vector2::Distance(corners_[k - 1], corners_[k]);
    const bool lastCorner = corner_ + 1 == corners_.size();

    // Turn, at a capped rate.
    float yaw = YawDegrees(t.Rotation());
    float offCourse = 0.0f;
    if (distance > 1e-5f) {
        const float wanted = Mathf::Atan2(toTarget.x, toTarget.y) * Mathf::Rad2Deg;
        const float maxTurn = Mathf::Max(angularSpeed, 0.0f) * dt;
        const float turn = Mathf::Clamp(Mathf::DeltaAngle(yaw, wanted), -maxTurn, maxTurn);
        if (turn != 0.0f)
            t.SetRotation(Quaternion::AngleAxis(turn, Vector3::Up()) * t.Rotation());
        yaw += turn;
        offCourse = Mathf::DeltaAngle(yaw, wanted);
    }

    // Speed: full along the heading, less the more the corner lies to the side, braking
    // towards the stop.
    const float toStop = remaining - Mathf::Max(stoppingDistance, 0.0f);
    float desired = 0.0f;
    if (toStop > 0.0f) {
        desired =
            Mathf::Max(speed, 0.0f) * Mathf::Max(0.0f, Mathf::Cos(offCourse * Mathf::Deg2Rad));
        if (acceleration > 0.0f)
            desired = Mathf::Min(desired, Mathf::Sqrt(2.0f * acceleration * toStop));
    }
    currentSpeed_ = acceleration > 0.0f
                        ? Mathf::MoveTowards(currentSpeed_, desired, acceleration * dt)
                        : desired;

    const float step = currentSpeed_ * dt;
    const Vector2 heading{Mathf::Sin(yaw * Mathf::Deg2Rad), Mathf::Cos(yaw * Mathf::Deg2Rad)};
    Vector2 next = pos + heading * step;
    if (lastCorner && toStop > 0.0f && step >= toStop) {
        // Arrives this frame: stop exactly at the destination (or short of it by the
        // stopping distance).
        next = stoppingDistance > 0.0f ? pos + heading * toStop : target;
        currentSpeed_ = 0.0f;
    } else if (!lastCorner && step >= distance) {
        ++corner_;
    }
    next = planner->ClampToWalkable(next).value_or(pos);
    t.SetPosition(Vector3::FromXZ(next, start.y));
    velocity_ = (Vector3::FromXZ(next, start.y) - start) / dt;
}

void NavigationAgent::OnEnable() {
    NavigationWorld::Get().Add(*this);
}

void NavigationAgent::OnDisable() {
    if (NavigationWorld* world = NavigationWorld::Find())
        world->Remove(*this);
}

}  // namespace engine
