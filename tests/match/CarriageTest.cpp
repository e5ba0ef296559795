/*
 * Checks how the carriages of a train follow the points they are given, and when the trains begin
 * to act. The fixture starts a level, takes the first enemy as the train under test and switches
 * off the drive flag of the trains, so the tests supply the motion. Two tests call UpdatePos
 * directly on the first carriage with a chosen time step; the other two advance whole frames, and
 * there Run() has to come before the trains act.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MatchFixture.h"

namespace match::testing {
namespace {

class CarriageTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartLevel();
        train = Enemies()[0];
        for (ScriptedTrain* t : Trains())
            t->drive = false;
    }
    // Needs a train with at least one carriage, since front() on an empty list is undefined.
    TrainChildFollow& First() { return *train->childs.front(); }
    ScriptedTrain* train = nullptr;
};

TEST_F(CarriageTest, ACarriageClosesOnItsPointByTheFollowFactorTurningOnTheYawOnly) {
    TrainChildFollow& carriage = First();
    const engine::Vector3 start = carriage.GetTransform().Position();
    struct Row {
        float dt;
        float share;  // of the way covered
    };
    // The shares fit a factor of 20 * dt capped at 1: 0.01 gives 0.2, 0.025 gives 0.5, and 0.1
    // would give 2 but stops at the goal.
    for (Row row : {Row{0.01f, 0.2f}, Row{0.025f, 0.5f}, Row{0.1f, 1.0f}}) {
        // UpdatePos moves and turns the carriage, so each row starts again from the same pose.
        carriage.GetTransform().SetPosition(start);
        carriage.GetTransform().SetRotation(engine::Quaternion::Identity());
        const engine::Vector3 goal = start + engine::Vector3(1.0f, 0.7f, 0.5f);
        carriage.target->SetPosition(goal);
        carriage.UpdatePos(row.dt);
        const engine::Vector3 moved = carriage.GetTransform().Position() - start;
        EXPECT_NEAR(moved.x, row.share * 1.0f, 1e-3f) << row.dt;
        EXPECT_NEAR(moved.z, row.share * 0.5f, 1e-3f) << row.dt;
        // The goal is 0.7 higher, yet the carriage must end at y = 0, so the expected change is
        // -start.y.
        EXPECT_NEAR(moved.y, -start.y, 1e-3f) << "kept on the floor";
        const engine::Vector3 euler = carriage.GetTransform().LocalEulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
        EXPECT_GT(euler.y, 1.0f) << "turned toward the point";
    }
}

TEST_F(CarriageTest, ACarriageNearItsPointStaysAndAZeroHeadingKeepsItsTurn) {
    TrainChildFollow& carriage = First();
    const engine::Vector3 start = carriage.GetTransform().Position();
    carriage.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    carriage.target->SetPosition(start + engine::Vector3(0.005f, 0, 0));
    carriage.UpdatePos(1.0f / 30);
    EXPECT_EQ(carriage.GetTransform().Position(), start);

    // Straight behind: the interpolated forward cancels out; the carriage keeps its yaw
    // instead of snapping to +z.
    carriage.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    carriage.target->SetPosition(start + engine::Vector3(-1, 0, 0));
    carriage.UpdatePos(0.025f);  // turn factor 0.5: halfway between +x and -x is zero
    EXPECT_NEAR(carriage.GetTransform().LocalEulerAngles().y, 90, 1e-2f);
    // Only the turn is held back; the carriage still moves toward the point behind it.
    EXPECT_LT(carriage.GetTransform().Position().x, start.x);
}

TEST_F(CarriageTest, NothingActsInTheReadyState) {
    for (int i = 0; i < 5; ++i)
        Frame();
    for (ScriptedTrain* t : Trains())
        EXPECT_EQ(t->refreshCount, 0);
    Run();
    Frame();
    for (ScriptedTrain* t : Trains()) {
        EXPECT_EQ(t->refreshCount, 1);
        EXPECT_EQ(t->startGameCount, 1);
    }
}

TEST_F(CarriageTest, ACirclingTrainKeepsItsSpacingAndStaysInsideTheWalls) {
    train->drive = false;
    Run();
    engine::Transform& head = *train->trainHead;
    auto* mover = head.GetGameObject().GetComponent<engine::CharacterMover>();
    ASSERT_NE(mover, nullptr);
    // The gap from head to first carriage, taken before any motion, is the reference for every
    // later pair.
    const float spacing =
        engine::Vector3::Distance(head.Position(), First().GetTransform().Position());
    float worst = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // Drive a wide circle that presses into the walls now and then.
        head.SetRotation(engine::Quaternion::Euler(0, frame * 2.0f, 0));
        // A step of 0.2 with a 2 degree turn per frame gives a circle of radius about 5.7, and 600
        // frames make three and a third laps.
        mover->Move(head.Forward() * (6.0f / 30));
        Frame();
        engine::Transform* ahead = &head;
        for (const auto& c : train->childs) {
            const engine::Vector3 p = c->GetTransform().Position();
            EXPECT_LT(std::abs(p.x), 15.0f);
            EXPECT_LT(std::abs(p.z), 15.0f);
            // Keeps the largest deviation in either direction, so both bunching up and stretching
            // count.
            worst = std::max(worst,
                             std::abs(engine::Vector3::Distance(ahead->Position(), p) - spacing));
            ahead = &c->GetTransform();
        }
        EXPECT_LT(std::abs(head.Position().x), 15.0f);
        EXPECT_LT(std::abs(head.Position().z), 15.0f);
    }
    EXPECT_LT(worst, 0.35f * spacing);
}

}  // namespace
}  // namespace match::testing
