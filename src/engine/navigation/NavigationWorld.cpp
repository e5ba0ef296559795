#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Planners kept at once (one per area and agent radius in use).
constexpr size_t MaxPlanners = 16;
}  // namespace

NavigationWorld& NavigationWorld::Get() {
    return Engine::Get().Local<NavigationWorld>();
}

NavigationWorld* NavigationWorld::Find() {
    return Engine::Get().FindLocal<NavigationWorld>();
}

NavigationWorld::NavigationWorld() {
    afterUpdate_ = Engine::Get().AfterUpdate().Subscribe([this] { Step(Time::DeltaTime()); });
}

void NavigationWorld::Add(NavigationArea& area) {
    if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end())
        areas_.push_back(&area);
}

void NavigationWorld::Remove(NavigationArea& area) {
    std::erase(areas_, &area);
    std::erase_if(planners_, [&](const auto& p) { return p->area == area.InstanceId(); });
}

void NavigationWorld::Add(NavigationAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
}

void NavigationWorld::Remove(NavigationAgent& agent) {
    std::erase(agents_, &agent);
}

NavigationArea* NavigationWorld::AreaFor(const Vector2& point) const {
    NavigationArea* nearest = nullptr;
    float nearestDistance = Mathf::Infinity;
    for (NavigationArea* area : areas_) {
        const float d = area->WorldShape().SignedDistance(point);
        if (d <= 0.0f)
            return area;
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = area;
        }
    }
    return nearest;
}

const NavigationPlanner& NavigationWorld::PlannerFor(const NavigationArea& area, float radius) {
    std::vector<FloorShape> walls;
    if (PhysicsWorld* physics = PhysicsWorld::Find())
        for (Collider* c : physics->Colliders())
            if (physics->IsWall(*c))
                walls.push_back(c->WorldShape());
    auto it = std::find_if(planners_.begin(), planners_.end(), [&](const auto& p) {
        return p->area == area.InstanceId() && p->radius == radius;
    });
    CachedPlanner* cached;
    if (it != planners_.end()) {
        cached = it->get();
    } else {
        if (planners_.size() >= MaxPlanners)
            planners_.erase(planners_.begin());
        planners_.push_back(std::make_unique<CachedPlanner>(area.InstanceId(), radius));
        cached = planners_.back().get();
    }
    cached->planner.Configure(area.WorldShape(), std::move(walls), radius);
    return cached->planner;
}

void NavigationWorld::Step(float dt) {
    if (dt <= 0.0f)
        return;
    // Over a copy, so that the list may change while agents move.
    std::vector<Ref<NavigationAgent>> agents(agents_.begin(), agents_.end());
    for (auto& agent : agents)
        if (NavigationAgent* a = agent.Get(); a && a->IsActiveAndEnabled())
            a->Tick(dt);
}

}  // namespace engine
