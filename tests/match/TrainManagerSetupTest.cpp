/*
 * Starts whole matches from a level scene and checks what the train manager builds: the level, the
 * spawn points, the trains with their names, and the camera. Each test first sets its inputs, such
 * as the next level, the profile hook or the random seed, because StartLevel consumes them; the
 * results are then read from the manager, the scene, the call journal and the log. Normal,
 * development and reward levels come first, followed by a table of broken set-ups and the choice
 * of a new goal point.
 */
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
    // Saved before StartLevel so that the same draws can be repeated below and compared.
    const engine::RandomState before = engine::Random::State();
    StartLevel();
    ASSERT_TRUE(manager->curLevelData());
    EXPECT_TRUE(manager->MatchBuilt());
    EXPECT_EQ(manager->levelIndex, 1);
    // The level template sits at the level node's origin, unturned, at its own scale.
    LevelManager* level = manager->levelManager.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetTransform().Parent(), manager->levelNode.Get());
    EXPECT_EQ(level->GetTransform().LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(level->GetTransform().LocalScale(), engine::Vector3::One());
    // Eight points for six trains, so which points are used really depends on the draw.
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
    // The result is dropped on purpose. Without this call every later draw would shift by one, and
    // the points must likewise be drawn before the names.
    engine::Random::Range(0, 6);
    const auto points = core::Utils::RandomList(manager->birthPoints, 6);
    const auto names = core::Utils::RandomList(data::GameDataSet::Instance().AINameList, 6);
    EXPECT_EQ(manager->playerBitrhPoint, points);
    EXPECT_EQ(manager->aiNameList, names);
    // The player takes the first drawn point.
    EXPECT_EQ(Player()->GetTransform().Position(), points[0]->Position());
    std::set<std::string> enemyNames;
    for (ScriptedTrain* enemy : Enemies())
        enemyNames.insert(enemy->PlayerName);
    // Six names are drawn but only the first five go to enemies. Sets are compared, so the order
    // in which the enemies are listed does not matter.
    EXPECT_EQ(enemyNames, std::set<std::string>(names.begin(), names.begin() + 5));

    // The overlays and the camera learned of every train.
    EXPECT_EQ(journal.Count("AddName LocalPlayer player"), 1u);
    EXPECT_EQ(journal.Count("SetCenterTarget Head"), 1u);
    // Finding the prefix at position 0 selects the AddTarget calls whatever their argument; there
    // is one for each enemy.
    EXPECT_EQ(std::count_if(journal.calls.begin(), journal.calls.end(),
                            [](const std::string& c) { return c.rfind("AddTarget ", 0) == 0; }),
              5);
    EXPECT_EQ(manager->thirdPersonCamera->follow.Get(), Player()->trainHead.Get());
    // The camera already stands at its full offset from the head, 14 up and 9 back, once the level
    // has started.
    EXPECT_EQ(manager->thirdPersonCamera->GetTransform().Position(),
              Player()->trainHead->Position() + engine::Vector3(0, 14, -9));
}

}  // namespace
}  // namespace match::testing

namespace match::testing {
namespace {

// Both sources name a level, 3 and 1, so the result shows which one takes precedence. The index,
// the table row and the spawned object must all agree on it.
TEST_F(TrainManagerSetupTest, TheDevelopmentLevelWinsOverTheNextLevel) {
    auto& dev = engine::GameObject::Create("Dev").AddComponent<core::TempGolbalController>();
    dev.defaultLevel = 3;
    nextLevel = 1;
    StartLevel();
    EXPECT_EQ(manager->levelIndex, 3);
    EXPECT_EQ(manager->curLevelData()->levelPrefab, "level_03");
    EXPECT_EQ(manager->levelManager->GetGameObject().Name(), "level_03");
}

TEST_F(TrainManagerSetupTest, ARewardLevelHoldsThePlayerAlone) {
    nextLevel = 6;
    StartLevel();
    ASSERT_EQ(manager->trains().size(), 1u);
    EXPECT_EQ(manager->trains()[0].Get(), manager->player.Get());
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(manager->birthPoints.size(), 2u);
    EXPECT_EQ(manager->levelManager->rewardGolds.size() >= 20, true);
}

// A reward level offers fewer points than a match has trains: the player still starts on
// a drawn one, not always the first.
TEST_F(TrainManagerSetupTest, ARewardLevelDrawsThePlayersPointAmongTheFewItHas) {
    nextLevel = 6;
    std::set<size_t> starts;
    // Twenty fixed seeds keep the test repeatable and give both points ample chance to come first;
    // a start that ignored the draw would leave only one index in the set.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        StartLevel();
        ASSERT_TRUE(manager->MatchBuilt());
        // The drawn list shrinks to the two points the level has.
        ASSERT_EQ(manager->playerBitrhPoint.size(), 2u);
        for (size_t i = 0; i < manager->birthPoints.size(); ++i)
            if (manager->playerBitrhPoint.front() == manager->birthPoints[i])
                starts.insert(i);
    }
    EXPECT_EQ(starts, (std::set<size_t>{0, 1}));
}

TEST_F(TrainManagerSetupTest, TheProfileNamesThePlayerAndNoEnemyBearsThatName) {
    // The first name of the table, so the first draws would often hand it out.
    const std::string taken = [] {
        // The tables are loaded here because the name is needed before StartLevel has run.
        data::GameDataSet::Instance().Init();
        return data::GameDataSet::Instance().AINameList.front();
    }();
    TrainManager::SetProfileHook([taken] {
        return std::optional<TrainManager::Profile>({taken, "1001", "2001"});
    });
    // A single seed might never draw the taken name, so twenty are tried.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        StartLevel();
        ASSERT_EQ(Player()->PlayerName, taken);
        for (ScriptedTrain* enemy : Enemies())
            EXPECT_NE(enemy->PlayerName, taken) << "seed " << seed;
    }
}

// One row of the failure table. The name is also the test's suffix and selects the special hooks
// in the test body, so renaming a row can change what it tests; the error needs to be only a part
// of the logged line.
struct BrokenMatch {
    const char* name;
    int nextLevel;
    LevelSceneOptions options;
    const char* error;
    size_t trains;  // trains spawned all the same
};

class TrainManagerMendTest : public MatchFixture,
                             public ::testing::WithParamInterface<BrokenMatch> {};

TEST_P(TrainManagerMendTest, LogsTheCauseAndSpawnsWhatCanBeSpawned) {
    const BrokenMatch& c = GetParam();
    nextLevel = c.nextLevel;
    // The default profile names a character without a row, so a case with an empty player prefab
    // fails at that lookup unless its own hook removes the profile first.
    TrainManager::SetProfileHook([] {
        return std::optional<TrainManager::Profile>({"Ann", "no-such-row", "2001"});
    });
    if (std::string(c.name) == "NoProfile")
        TrainManager::SetProfileHook(nullptr);
    // The empty optional stands for having no next level, so the row's level number plays no part
    // in this case.
    if (std::string(c.name) == "NoNextLevel")
        TrainManager::SetNextLevelHook([] { return std::optional<int32_t>(); });
    StartLevel(c.options);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, c.error)) << LogText();
    // The trains in the scene and those in the manager's list are counted separately, so a train
    // left in only one of them is noticed.
    EXPECT_EQ(Trains().size(), c.trains);
    EXPECT_EQ(manager->trains().size(), c.trains);
    // Half a match is no match: the HUD is told so and stays idle.
    EXPECT_FALSE(manager->MatchBuilt());
}

// An empty player prefab sends the manager to the profile for the player's train, while a name is
// looked up as a prefab. The count covers all trains: 6 is the player and five enemies.
LevelSceneOptions With(int enemies, std::string player, int count = 6) {
    LevelSceneOptions o;
    o.enemyCount = enemies;
    o.playerPrefab = std::move(player);
    o.playerCount = count;
    return o;
}

// The first six rows fail before anything is spawned, for example nine trains on eight points. The
// last three lose only the player, so five enemies remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainManagerMendTest,
    ::testing::Values(
        BrokenMatch{"NoNextLevel", 1, {}, "no development level and no next level to play", 0},
        BrokenMatch{"NoRow", 99, {}, "The match cannot be built: no level row for index 99", 0},
        BrokenMatch{"TooFewPoints", 1, With(1, "scripted_player", 9),
                    "has 8 spawn points for 9 trains", 0},
        BrokenMatch{"NoEnemyTemplates", 1, With(0, "scripted_player"),
                    "names no enemy train templates", 0},
        BrokenMatch{"NoPlayers", 1, With(1, "scripted_player", 0),
                    "The match cannot be built: playerCount is 0", 0},
        BrokenMatch{"NegativePlayers", 1, With(1, "scripted_player", -2),
                    "The match cannot be built: playerCount is -2", 0},
        BrokenMatch{"NoProfile", 1, With(1, ""), "no player train: no profile", 5},
        BrokenMatch{"NoCharacterRow", 1, With(1, ""), "no character row \"no-such-row\"", 5},
        BrokenMatch{"NoTemplate", 1, With(1, "nowhere"), "\"Prefabs/role/nowhere\" was not found",
                    5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainManagerSetupTest, FailingTablesBuildNoMatch) {
    // This call removes a single entry and throws on a directory that still has contents, so it
    // relies on Data being a link or empty.
    std::filesystem::remove(assets_.Path() / "Data");
    StartLevel();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "the configuration tables did not load"));
    EXPECT_TRUE(Trains().empty());
}

TEST_F(TrainManagerSetupTest, ARandomBirthPointDiffersFromTheLastGoalWhenItCan) {
    StartLevel();
    const auto all = manager->birthPoints;
    // With eight points, fifty unrestricted draws would miss the last goal only about once in 800
    // runs, since (7/8)^50 is roughly 0.0013.
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(manager->GetRandomBirthPoint(all[0].Get()), all[0].Get());
    // With a single point the last goal is returned again, as there is nothing else to offer.
    manager->birthPoints = {all[0]};
    EXPECT_EQ(manager->GetRandomBirthPoint(all[0].Get()), all[0].Get());
    // Only the last goal to offer, twice: one draw, no endless redraw.
    manager->birthPoints = {all[0], all[0]};
    EXPECT_EQ(manager->GetRandomBirthPoint(all[0].Get()), all[0].Get());
    // No points at all gives null, which callers have to expect.
    manager->birthPoints.clear();
    EXPECT_EQ(manager->GetRandomBirthPoint(nullptr), nullptr);
}

}  // namespace
}  // namespace match::testing
