#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/navigation/NavigationPlanner.h"
#include "engine/object/Subscription.h"

namespace engine {

class NavigationArea;
class NavigationAgent;

// The navigation of one engine instance: the enabled areas and agents. Built on first use
// and again after Engine::Reset. Agents move once per frame, after Update (the engine's
// AfterUpdate hook), by the frame's scaled time.
class NavigationWorld {
public:
    static NavigationWorld& Get();
    static NavigationWorld* Find();

    NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    void Add(NavigationArea& area);
    void Remove(NavigationArea& area);
    void Add(NavigationAgent& agent);
    void Remove(NavigationAgent& agent);

    // The area containing the point, else the nearest one; nullptr without areas.
    NavigationArea* AreaFor(const Vector2& point) const;
    // A planner for agents of `radius` in `area`, brought up to date with the walls now.
    // It stays valid until the area goes away.
    const NavigationPlanner& PlannerFor(const NavigationArea& area, float radius);

    // Moves every enabled agent by dt seconds.
    void Step(float dt);

private:
    struct CachedPlanner {
        // Spelt out: clang 14 cannot make_unique an aggregate from its members.
        CachedPlanner(int32_t areaId, float agentRadius) : area(areaId), radius(agentRadius) {}
        int32_t area;
        float radius;
        NavigationPlanner planner;
    };

    std::vector<NavigationArea*> areas_;
    std::vector<NavigationAgent*> agents_;
    std::vector<std::unique_ptr<CachedPlanner>> planners_;
    Subscription afterUpdate_;
};

}  // namespace engine
