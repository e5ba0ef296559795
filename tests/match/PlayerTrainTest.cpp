// The player's train on the shipped "Level" scene: steering, standing still, its result
// reports and its weapon. The match stays in its ready state unless a test runs it, so the
// computer trains keep still while the tests refresh the player's train by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "LevelSceneFixture.h"
#include "engine/assets/Assets.h"
#include "engine/time/Time.h"
#include "match/ThirdPersonCamera.h"
#include "match/ai/AITrain.h"
#include "match/player/PlayerTrain.h"

namespace match::testing {
namespace {

class PlayerTrainTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        LoadLevel(5);
        if (HasFatalFailure())
            return;
        player = dynamic_cast<PlayerTrain*>(manager->player.Get());
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->trainHead);
    }

    engine::Transform& Head() { return *player->trainHead; }

    // Runs one frame of `dt` in the ready state (nothing moves), then refreshes the player's
    // train by hand with that frame's time.
    void RefreshPlayer(float dt) {
        Frame(dt);
        player->Refresh();
    }

    RecordingHud& AddHud(bool older) {
        auto& hud =
            engine::GameObject::Create(older ? "OlderHud" : "Hud").AddComponent<RecordingHud>();
        hud.older = older;
        return hud;
    }

    AITrain* AnyEnemy() {
        for (const auto& t : manager->trains())
            if (t.Get() != player)
                return dynamic_cast<AITrain*>(t.Get());
        return nullptr;
    }

    PlayerTrain* player = nullptr;
};

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct SteerRow {
    const char* name;
    engine::Vector2 axis;  // the stick; (9, 9) reverses the head's heading
    float dt;
    engine::Vector3 heading;  // the head's heading after the frame, worked out by hand
};

// The head turns by a lerp of factor dt × 8 toward the stick and runs dt × 0.02 ×
// standardVelocity along its new heading; a lerp that cancels out keeps the old heading.
TEST_F(PlayerTrainTest, TurnsTowardTheStickAndRunsAlongTheNewHeading) {
    const SteerRow rows[] = {
        // From +z, a lerp of 8/30 toward +x: (0.26667, 0, 0.73333) normalised.
        {"quarter turn", {1, 0}, 1.0f / 30, {0.34174f, 0, 0.93979f}},
        // A lerp of 0.4 toward (-0.70711, 0, -0.70711): (-0.07782, 0, 0.28104) normalised.
        {"back left", {-1, -1}, 1.0f / 20, {-0.26679f, 0, 0.96375f}},
        // A lerp toward zero only shortens the heading.
        {"zero axis runs straight on", {0, 0}, 1.0f / 30, {-0.26679f, 0, 0.96375f}},
        {"reversed stick, lerp 0.5 cancels", {9, 9}, 1.0f / 16, {-0.26679f, 0, 0.96375f}},
    };
    manager->SetInputFlag(true);
    ExpectNear(Head().Forward().Normalized(), {0, 0, 1}, "the spawned heading");
    for (const SteerRow& row : rows) {
        const engine::Vector3 before = Head().Position();
        const engine::Vector3 heading = Head().Forward().Normalized();
        const bool reversed = row.axis.x == 9;
        const engine::Vector2 axis = reversed ? engine::Vector2(-heading.x, -heading.z) : row.axis;
        manager->SetInputAxis(axis);
        RefreshPlayer(row.dt);

        const engine::Vector3 expected = row.heading;
        ExpectNear(Head().Forward().Normalized(), expected, row.name);
        const engine::Vector3 moved = Head().Position() - before;
        ExpectNear(moved, expected * (0.02f * manager->standardVelocity * row.dt), row.name);
        EXPECT_GT(moved.Magnitude(), 0.0f) << row.name;
    }
}

// The train keeps still without a finger down, in the swing's forward phase, in the ready
// state (refreshed by the frame itself) and once its match is over.
TEST_F(PlayerTrainTest, StandsStill) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        bool byFrame;  // refreshed by the frame in the ready state, not by hand
    };
    const Row rows[] = {
        {"finger up", [this] { manager->SetInputFlag(false); }, false},
        {"forward phase", [this] { player->isAttackBacking = true; }, false},
        {"ready state", [] {}, true},
        {"after the win", [this] { player->Win(); }, false},
        {"after the time out", [this] { player->TimeOut(); }, false},
        {"after the reward level", [this] { player->WinRewardLevel(); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager->SetInputFlag(true);
        manager->SetInputAxis({1, 0});
        row.arrange();
        const engine::Vector3 before = Head().Position();
        const engine::Vector3 heading = Head().Forward();
        if (row.byFrame)
            Frame(1.0f / 30);
        else
            RefreshPlayer(1.0f / 30);
        ExpectNear(Head().Position(), before, "position");
        ExpectNear(Head().Forward(), heading, "heading");
    }
}

TEST_F(PlayerTrainTest, WinReportsThenEndsTheMatchForThePlayer) {
    RecordingHud& hud = AddHud(false);
    EXPECT_FALSE(player->GameOver());
    player->Win();
    EXPECT_EQ(hud.reports, (std::vector<std::string>{"win"}));
    EXPECT_TRUE(player->GameOver());
}

TEST_F(PlayerTrainTest, DieTurnsTheCameraAndReportsTheKiller) {
    RecordingHud& hud = AddHud(false);
    AITrain* killer = AnyEnemy();
    ASSERT_NE(killer, nullptr);
    ASSERT_TRUE(manager->thirdPersonCamera);
    manager->thirdPersonCamera->follow = {};
    player->Die(killer);
    EXPECT_TRUE(manager->gameOver);
    EXPECT_TRUE(manager->thirdPersonCamera->follow);
    EXPECT_EQ(hud.reports, (std::vector<std::string>{"defeat " + killer->PlayerName}));
    EXPECT_TRUE(player->GameOver());
    EXPECT_TRUE(player->isDie);
}

// The older HUD takes the report whichever was created first; the other only without it.
TEST_F(PlayerTrainTest, ReportsToTheOlderHudWhenPresent) {
    for (const bool olderFirst : {true, false}) {
        SCOPED_TRACE(olderFirst ? "older first" : "older second");
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RecordingHud& first = AddHud(olderFirst);
        RecordingHud& second = AddHud(!olderFirst);
        RecordingHud& older = olderFirst ? first : second;
        RecordingHud& other = olderFirst ? second : first;
        player->Win();
        EXPECT_EQ(older.reports, (std::vector<std::string>{"win"}));
        EXPECT_TRUE(other.reports.empty());
    }
}

TEST_F(PlayerTrainTest, WithoutAHudLogsAndStillEnds) {
    player->Win();
    EXPECT_TRUE(player->GameOver());
    EXPECT_NE(LogText().find("Can not find MainMenuViewModelLevel instance"), std::string::npos);
}

// The profile's weapon "2001" is the ram, mounted at the anchor's origin with the template's
// own scale.
TEST_F(PlayerTrainTest, MountsTheSelectedWeaponWithItsOwnScale) {
    EXPECT_EQ(manager->playerWeapon, "head_ram");
    const engine::GameObject* original = engine::Assets::LoadTemplate("Prefabs/weapon/head_ram");
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(player->weaponNode);
    ASSERT_EQ(player->weaponNode->ChildCount(), 1);
    const engine::Transform& weapon = *player->weaponNode->GetChild(0);
    ExpectNear(weapon.LocalPosition(), engine::Vector3::Zero(), "position");
    ExpectNear(weapon.LocalScale(), original->GetTransform().LocalScale(), "scale");
    EXPECT_NE(original->GetTransform().LocalScale().x, 1.0f) << "the test needs a scaled ram";
    EXPECT_TRUE(player->animator);
}

}  // namespace
}  // namespace match::testing
