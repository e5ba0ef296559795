#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTestKit.h"
#include "engine/physics/RigidBody.h"

using namespace engine;
using namespace engine::testing;

namespace {

class RigidBodyTest : public PhysicsFixture {
protected:
    RigidBody& Body(float mass = 1.0f) {
        auto& body = Place("Body", {0, 0, 0}).AddComponent<RigidBody>();
        body.mass = mass;
        body.angularDrag = 0.0f;
        return body;
    }
    static Quaternion Turn(const RigidBody& body) { return body.GetTransform().Rotation(); }
};

TEST_F(RigidBodyTest, AngularVelocityTurnsAboutAnyAxis) {
    const Vector3 axes[] = {{0, 1, 0}, {1, 1, 0}, {0.3f, -0.5f, 0.8f}, {-1, 0, 0}};
    for (const Vector3& axis : axes) {
        SCOPED_TRACE(::testing::Message() << axis.x << "," << axis.y << "," << axis.z);
        Engine::Reset();
        Time::SetFixedDeltaTime(0.02f);
        RigidBody& body = Body();
        body.GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
        const Quaternion start = Turn(body);
        body.SetAngularVelocity(axis.Normalized() * 2.0f);  // radians per second
        for (int i = 0; i < 25; ++i)
            Step();
        // 0.5 s at 2 rad/s: one radian about the axis, applied in world space.
        const Quaternion expected = Quaternion::AngleAxis(Mathf::Rad2Deg * 1.0f, axis) * start;
        EXPECT_LT(Quaternion::Angle(Turn(body), expected), 0.05f);
        EXPECT_FALSE(body.IsSleeping());
    }
}

TEST_F(RigidBodyTest, TorqueByMode) {
    struct Case {
        ForceMode mode;
        float expected;  // angular speed about y after one step of 0.02 s, torque 4, mass 2
    };
    const Case cases[] = {{ForceMode::Force, 0.04f},
                          {ForceMode::Acceleration, 0.08f},
                          {ForceMode::Impulse, 2.0f},
                          {ForceMode::VelocityChange, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.mode));
        Engine::Reset();
        Time::SetFixedDeltaTime(0.02f);
        RigidBody& body = Body(2.0f);
        body.maxAngularVelocity = 100.0f;
        body.AddTorque({0, 4, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.AngularVelocity().y, c.expected, 1e-5f);
        EXPECT_NEAR(body.AngularVelocity().x, 0.0f, 1e-6f);
        // A continuous torque lasts one step only.
        Step();
        EXPECT_NEAR(body.AngularVelocity().y, c.expected, 1e-5f);
    }
}

TEST_F(RigidBodyTest, TorqueEveryStepSpinsUpToTheCap) {
    RigidBody& body = Body(1.0f);
    body.maxAngularVelocity = 3.0f;
    for (int i = 0; i < 200; ++i) {
        body.AddTorque({0, 0, 10});
        Step();
    }
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), 3.0f, 1e-4f);
}

TEST_F(RigidBodyTest, DragConstraintsAndKinematic) {
    RigidBody& dragged = Body();
    dragged.angularDrag = 1.0f;
    dragged.SetAngularVelocity({0, 2, 0});
    for (int i = 0; i < 50; ++i)
        Step();
    EXPECT_NEAR(dragged.AngularVelocity().y, 2.0f * std::pow(0.98f, 50.0f), 1e-4f);

    RigidBody& frozen = Body();
    frozen.constraints =
        RigidBodyConstraints::FreezeRotationX | RigidBodyConstraints::FreezeRotationZ;
    frozen.SetAngularVelocity({1, 1, 1});
    Step();
    EXPECT_EQ(frozen.AngularVelocity(), Vector3(0, 1, 0));
    EXPECT_NEAR(YawDegrees(Turn(frozen)), 0.02f * Mathf::Rad2Deg, 1e-3f);

    RigidBody& kinematic = Body();
    kinematic.isKinematic = true;
    kinematic.AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    kinematic.SetAngularVelocity({0, 0, 1});
    Step();
    EXPECT_EQ(kinematic.AngularVelocity(), Vector3(0, 0, 1));  // kept, not integrated
    EXPECT_EQ(Turn(kinematic), Quaternion::Identity());
}

TEST_F(RigidBodyTest, SleepsAtRestAndWakes) {
    RigidBody& body = Body();
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_TRUE(body.IsSleeping());

    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    body.Sleep();
    body.AddTorque({0, 1, 0}, ForceMode::VelocityChange);  // a torque wakes it
    EXPECT_FALSE(body.IsSleeping());
    Step();
    EXPECT_GT(YawDegrees(Turn(body)), 0.0f);

    body.Sleep();
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
    Step();
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidBodyTest, NoStepsWhileTimeStands) {
    RigidBody& body = Body();
    body.SetAngularVelocity({0, 1, 0});
    body.SetVelocity({1, 0, 0});
    Time::SetTimeScale(0.0f);
    Frame(0.1);
    EXPECT_EQ(Turn(body), Quaternion::Identity());
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_NEAR(body.GetTransform().Position().x, 0.02f, 1e-6f);
}

}  // namespace
