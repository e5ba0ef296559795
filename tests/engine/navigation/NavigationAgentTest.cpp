/*
 * Runs a NavigationAgent on a 20 x 20 floor, frame by frame, and checks both the path it plans and
 * the way it moves. A test places walls and an agent, sets a destination, then lets the walking
 * helper advance time while it checks turn rate, floor limits and wall clearance in each frame.
 * Walls have to be registered with the fixture for that clearance check to see them. Other tests
 * look only at planning: clamped destinations, unreachable goals and a disabled floor. The rest
 * interrupt a walk by stopping the agent, freezing time or moving it into a wall.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"

using namespace engine;
using namespace engine::testing;

namespace {

// At a turn rate of 120 degrees per second, one frame allows a turn of 4 degrees.
constexpr float kFrame = 1.0f / 30.0f;

class NavigationAgentTest : public PhysicsFixture {
protected:
    // A 20 x 20 floor centred on the origin.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Place("Floor", {0, 0, 0}).AddComponent<NavigationArea>().size = {20, 20};
    }
    // The pose is set before the component is added, so the agent starts at the requested position
    // and heading. Each call creates another object.
    NavigationAgent& Agent(const Vector3& position, float yaw = 0.0f) {
        GameObject& go = Place("Agent", position);
        go.GetTransform().SetRotation(Quaternion::Euler(0, yaw, 0));
        return go.AddComponent<NavigationAgent>();
    }
    // Only creates the wall. A test that wants its clearance checked during the walk must also add
    // the result to walls_.
    BoxCollider& Wall(const Vector3& position, const Vector3& size) {
        return Box("Wall", position, size, false, "Wall");
    }

    // Runs frames until the agent stops moving along its path or `limit` frames pass,
    // checking every frame that it keeps its turn rate, stays on the floor and clear of the
    // walls. Returns the frames used.
    int Walk(NavigationAgent& agent, int limit) {
        int frame = 0;
        for (; frame < limit; ++frame) {
            // Taken before the frame so that the turn of exactly one frame is measured. DeltaAngle
            // then treats 359 to 1 as 2 degrees, not 358.
            const float yawBefore = YawDegrees(agent.GetTransform().Rotation());
            Frame(kFrame);
            // The floor is the XZ plane, so p.y below is the world z.
            const Vector2 p = Vector2::FromXZ(agent.GetTransform().Position());
            const float turned = Mathf::Abs(
                Mathf::DeltaAngle(yawBefore, YawDegrees(agent.GetTransform().Rotation())));
            EXPECT_LE(turned, agent.angularSpeed * kFrame + 1e-3f) << "frame " << frame;
            // The floor reaches 10 from the origin, and the agent's centre has to stay its own
            // radius inside that edge.
            EXPECT_LE(Mathf::Abs(p.x), 10.0f - agent.radius + 1e-3f) << "frame " << frame;
            EXPECT_LE(Mathf::Abs(p.y), 10.0f - agent.radius + 1e-3f) << "frame " << frame;
            for (BoxCollider* wall : walls_)
                EXPECT_GE(wall->WorldShape().SignedDistance(p), agent.radius - 1e-3f)
                    << "frame " << frame;
            // Both conditions are needed: an agent near the goal may still be moving, and one at
            // rest may just be turning on the spot or blocked. A return value equal to `limit`
            // therefore means that it never arrived, which is what the callers test for.
            if (agent.RemainingDistance() <= agent.stoppingDistance + 1e-4f &&
                agent.Velocity().SqrMagnitude() == 0.0f)
                break;
        }
        return frame;
    }

    // Pointers to colliders that belong to the scene; a wall listed here must not be destroyed
    // before the walk ends.
    std::vector<BoxCollider*> walls_;
};

TEST_F(NavigationAgentTest, ReachesTheDestinationTurningAtItsRate) {
    // Facing away from the goal: it has to turn round first, at 120 degrees per second.
    NavigationAgent& agent = Agent({-6, 0.5f, -6}, 180.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::Complete);
    EXPECT_TRUE(agent.HasPath());
    // The straight line is 12 along both x and z: sqrt(144 + 144), about 16.97.
    EXPECT_NEAR(agent.RemainingDistance(), std::sqrt(288.0f), 1e-3f);

    const int frames = Walk(agent, 600);
    EXPECT_LT(frames, 600);
    // Turning 135 degrees takes over a second; the 17 units at 3.5 about five more.
    EXPECT_GT(frames, 30 * 5);
    const Vector3 p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 6.0f, 1e-3f);
    EXPECT_NEAR(p.z, 6.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);                                             // height untouched
    EXPECT_NEAR(YawDegrees(agent.GetTransform().Rotation()), 45.0f, 5.0f);  // facing the goal
    EXPECT_TRUE(agent.HasPath());
    EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 1e-3f);
}

TEST_F(NavigationAgentTest, GoesRoundAWallAndStaysOnTheFloor) {
    // A wall across the middle leaves a gap of 3 at either end.
    walls_.push_back(&Wall({0, 0, 0}, {2, 1, 14}));
    NavigationAgent& agent = Agent({-6, 0, 0}, 90.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    EXPECT_GE(agent.PathCorners().size(), 3u);  // round two corners of the wall
    // The straight line is only 12 long, so the larger distance shows that the detour is counted
    // along the path.
    EXPECT_GT(agent.RemainingDistance(), 14.0f);

    EXPECT_LT(Walk(agent, 900), 900);
    EXPECT_NEAR(agent.GetTransform().Position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 1e-3f);
}

TEST_F(NavigationAgentTest, StopsShortByTheStoppingDistance) {
    NavigationAgent& agent = Agent({0, 0, -5});
    agent.stoppingDistance = 2.0f;
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_LT(Walk(agent, 300), 300);
    // The goal at z = 5 less the stopping distance of 2 gives 3. The tolerance is wider than
    // elsewhere because the agent halts near that distance, not on a path corner.
    EXPECT_NEAR(agent.GetTransform().Position().z, 3.0f, 0.05f);
}

// One destination request: `expected` is where the agent should really head, and its height is not
// compared. The name labels failures.
struct ClampCase {
    const char* name;
    Vector3 target;
    Vector3 expected;
    NavigationPathStatus status;
};

TEST_F(NavigationAgentTest, DestinationsAreClampedToTheWalkableFloor) {
    // The wall covers x from 4 to 6 and z from -1 to 1. With a clearance of 0.5 it blocks x up to
    // 6.5, so the target (5.9, 0.2) moves 0.6 to that nearest side and keeps its z.
    walls_.push_back(&Wall({5, 0, 0}, {2, 1, 2}));
    const ClampCase cases[] = {
        {"on the floor", {-3, 0, 4}, {-3, 0, 4}, NavigationPathStatus::Complete},
        {"beyond the edge", {30, 0, -4}, {9.5f, 0, -4}, NavigationPathStatus::Partial},
        {"beyond a corner", {-40, 0, -40}, {-9.5f, 0, -9.5f}, NavigationPathStatus::Partial},
        {"inside a wall", {5.9f, 0, 0.2f}, {6.5f, 0, 0.2f}, NavigationPathStatus::Partial},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavigationAgent& agent = Agent({0, 0, 0});
        ASSERT_TRUE(agent.SetDestination(c.target));
        // A clamped destination still succeeds, and only the status tells the caller that the
        // requested point itself cannot be reached.
        EXPECT_EQ(agent.PathStatus(), c.status);
        EXPECT_NEAR(agent.Destination().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(agent.Destination().z, c.expected.z, 1e-3f);
        // Removed at once so that the next case starts with a single agent. The reference must not
        // be used after this.
        Lifecycle::DestroyImmediate(agent.GetGameObject());
    }
}

TEST_F(NavigationAgentTest, NoPathWithoutAWayOrAFloor) {
    // A closed box of walls round (6, 6).
    Wall({6, 0, 4}, {5, 1, 1});
    // The four walls overlap at the corners and enclose x and z from 4.5 to 7.5. The goal in the
    // middle is itself free floor, so the request fails for lack of a route, not because the
    // target is blocked.
    Wall({6, 0, 8}, {5, 1, 1});
    Wall({4, 0, 6}, {1, 1, 5});
    Wall({8, 0, 6}, {1, 1, 5});
    NavigationAgent& agent = Agent({-5, 0, -5});
    EXPECT_FALSE(agent.SetDestination({6, 0, 6}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavigationPathStatus::Invalid);
    // A failed request must not leave a leftover path that moves the agent on the next frame.
    Frame(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), Vector3(-5, 0, -5));

    // The target would be reachable on the floor, so only the disabled area can make this request
    // fail.
    FindObjectOfType<NavigationArea>()->SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
}

TEST_F(NavigationAgentTest, StoppedOrFrozenTimeHoldsItStill) {
    NavigationAgent& agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    for (int i = 0; i < 10; ++i)
        Frame(kFrame);
    const Vector3 moving = agent.GetTransform().Position();
    EXPECT_GT(moving.z, -5.0f);

    agent.SetIsStopped(true);
    for (int i = 0; i < 5; ++i)
        Frame(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), moving);
    // Stopping pauses the agent but keeps its path, so it can go on later without a new
    // destination.
    EXPECT_TRUE(agent.HasPath());

    agent.SetIsStopped(false);
    // The time scale is global. It has to return to 1 before the walk below, or the agent would
    // stand still until the frame limit.
    Time::SetTimeScale(0.0f);
    Frame(kFrame);
    EXPECT_EQ(agent.GetTransform().Position(), moving);
    Time::SetTimeScale(1.0f);
    EXPECT_LT(Walk(agent, 300), 300);
    EXPECT_NEAR(agent.GetTransform().Position().z, 5.0f, 1e-3f);
}

TEST_F(NavigationAgentTest, PushedIntoAWallItIsPutBackAndReplans) {
    walls_.push_back(&Wall({0, 0, 0}, {2, 1, 14}));
    NavigationAgent& agent = Agent({-6, 0, 0}, 90.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    // Twenty frames at 3.5 units per second cover at most about 2.3 units, so the agent is still
    // well short of the wall's near side at x = -1.
    for (int i = 0; i < 20; ++i)
        Frame(kFrame);
    // Something moves it into the wall: it is put back on the floor and still arrives.
    agent.GetTransform().SetPosition({-0.2f, 0, 1.0f});
    // The wall is registered, so clearance is checked from the first frame on: the agent has to be
    // out of the wall within that one frame, not gradually.
    EXPECT_LT(Walk(agent, 900), 900);
    EXPECT_NEAR(agent.GetTransform().Position().x, 6.0f, 1e-3f);
}

}  // namespace
