#include <gtest/gtest.h>

#include <set>

#include "MatchFixture.h"
#include "core/TempGolbalController.h"
#include "core/Utils.h"
#include "engine/system/Random.h"
#include "match/LevelManager.h"
#include "match/ThirdPersonCamera.h"

namespace match::testing {
namespace {

class TrainManagerSetupTest : public MatchFixture {};

TEST_F(TrainManagerSetupTest, ANormalLevelSpawnsFiveEnemiesAndThePlayerAtDrawnPoints) {
    engine::Random::InitState(11);
    const engine::RandomState before = engine::Random::State();
    StartLevel();
    ASSERT_TRUE(manager->curLevelData());
    EXPECT_EQ(manager->levelIndex, 1);
    // The level template sits at the level node's origin, unturned, at its own scale.
    LevelManager* level = manager->levelManager.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTransform().Parent(), manager->levelNode.Get());
    EXPECT_EQ(level->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(level->GetTransform().LocalScale(), engine::Vector3::One());
    ASSERT_EQ(manager->birthPoints.size(), 8u);

    const auto trains = Trains();
    ASSERT_EQ(trains.size(), 6u);
    ASSERT_EQ(manager->trains().size(), 6u);
    EXPECT_EQ(manager->PlayerKillData().Count(), 6);
    EXPECT_EQ(Enemies().size(), 5u);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->PlayerName, "LocalPlayer");

    // Replaying the draws from the same state (the ground colour of the level's creation,
    // then points and names) gives the same points and names.
    engine::Random::SetState(before);
    engine::Random::Range(0, 6);
    const auto points = core::Utils::RandomList(manager->birthPoints, 6);
    const auto names = core::Utils::RandomList(data::GameDataSet::Instance().AINameList, 6);
    EXPECT_EQ(manager->playerBitrhPoint, points);
    EXPECT_EQ(manager->aiNameList, names);
    EXPECT_EQ(Player()->GetTransform().Position(), points[0]->Position());
    std::set<std::string> enemyNames;
    for (ScriptedTrain* enemy : Enemies())
        enemyNames.insert(enemy->PlayerName);
    EXPECT_EQ(enemyNames, std::set<std::string>(names.begin(), names.begin() + 5));

    // The overlays and the camera learned of every train.
    EXPECT_EQ(journal.Count("AddName LocalPlayer player"), 1u);
    EXPECT_EQ(journal.Count("SetCenterTarget Head"), 1u);
    EXPECT_EQ(std::count_if(journal.calls.begin(), journal.calls.end(),
                            [](const std::string& c) { return c.rfind("AddTarget ", 0) == 0; }),
              5);
    EXPECT_EQ(manager->thirdPersonCamera->follow.Get(), Player()->trainHead.Get());
    EXPECT_EQ(manager->thirdPersonCamera->GetTransform().Position(),
              Player()->trainHead->Position() + engine::Vector3(0, 14, -9));
}

}  // namespace
}  // namespace match::testing
