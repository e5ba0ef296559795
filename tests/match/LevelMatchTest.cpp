// A whole match through the shipped "Level" scene: the player's train, steered by scripted
// touches on the joystick, against five computer trains.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "LevelSceneFixture.h"
#include "MatchRecord.h"
#include "engine/time/Time.h"
#include "match/ai/AITrain.h"
#include "match/player/PlayerTrain.h"

namespace match::testing {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
const engine::Vector2 kPress{375, 480};  // inside the lower part of the screen
constexpr float kStickPixels = 60;

// What a match leaves behind, for comparing runs.
struct MatchOutcome {
    MatchRecord record;
    std::vector<engine::Vector3> heads;  // final head positions, in spawn order
    size_t standing = 0;
    bool timedOut = false;
    float seconds = 0;

    std::string Describe() const {
        std::ostringstream out;
        for (const auto& [name, score] : record.scores)
            out << name << "=" << score << " ";
        out << "standing " << standing << (timedOut ? " (time out)" : "") << " after " << seconds
            << " s; eliminated:";
        for (const auto& name : record.eliminated)
            out << " " << name;
        return out.str();
    }
};

class LevelMatchTest : public LevelSceneFixture {
protected:
    // Steers the player's train toward the nearest rival's segment with the finger held on
    // the joystick, and swings when close and facing it.
    void Pilot(engine::ScriptedInput& input) {
        Train* self = manager->player.Get();
        if (!self || self->isDie || !self->trainHead)
            return;
        Train* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& other : manager->trains()) {
            if (!other || other.Get() == self)
                continue;
            const float d =
                engine::Vector3::Distance(other->TargetPosition(), self->TargetPosition());
            if (d < best) {
                best = d;
                nearest = other.Get();
            }
        }
        if (!nearest)
            return;
        // The segment a swing can take: the last carriage, or the head of a train without.
        if (nearest->childs.empty())
            aim_ = nearest->trainHead02;
        else
            aim_ = nearest->childs.back();
        if (!aim_)
            return;
        engine::Vector3 to = aim_->GetTransform().Position() - self->trainHead->Position();
        to.y = 0;
        const engine::Vector3 dir = to.Normalized();
        input.Frame(0).TouchMove(0, kPress + engine::Vector2(dir.x, dir.z) * kStickPixels);
        if (to.Magnitude() < 1.4f && engine::Vector3::Angle(self->trainHead->Forward(), to) < 30)
            self->Attack();
    }

    MatchOutcome PlayMatch(uint32_t seed) {
        LoadLevel(seed);
        MatchOutcome outcome;
        if (::testing::Test::HasFatalFailure())
            return outcome;
        auto& input = engine::Input::UseScriptedInput();
        std::vector<Train*> spawned;
        for (const auto& t : manager->trains())
            spawned.push_back(t.Get());
        Run();
        input.Frame(0).TouchDown(0, kPress);
        Frame(kFrame);
        const int limitFrames = static_cast<int>(std::lround(manager->gameTime() / kFrame));
        int frames = 0;
        while (manager->trains().size() > 1 && frames < limitFrames) {
            Pilot(input);
            Frame(kFrame);
            ++frames;
        }
        const float elapsed = static_cast<float>(frames) * kFrame;
        if (manager->trains().size() > 1) {
            manager->gameState = TrainManager::GameState::TimeOut;
            manager->TimeOut();
            outcome.timedOut = true;
        }
        outcome.seconds = elapsed;
        outcome.standing = manager->trains().size();
        outcome.record = MatchRecord::Of(*manager);
        for (Train* t : spawned)
            outcome.heads.push_back(t->TargetPosition());
        aim_.Reset();
        return outcome;
    }

    engine::Ref<TrainStep> aim_;
};

TEST_F(LevelMatchTest, TheSceneBuildsThePlayerAgainstFiveComputerTrains) {
    LoadLevel(7);
    ASSERT_EQ(manager->trains().size(), 6u) << LogText();
    auto* player = dynamic_cast<PlayerTrain*>(manager->player.Get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->PlayerName, "Tester");
    ASSERT_TRUE(player->animator);
    EXPECT_EQ(player->animator->GetGameObject().Name(), "head_ram");
    int enemies = 0;
    for (const auto& t : manager->trains())
        if (auto* ai = dynamic_cast<AITrain*>(t.Get())) {
            ++enemies;
            EXPECT_EQ(ai->hsm->CurrentStateName(), "ReadyState");
            EXPECT_TRUE(ai->animator);
        }
    EXPECT_EQ(enemies, 5);
    EXPECT_EQ(manager->InputModel(), JoystickerMode::Floating);
}

TEST_F(LevelMatchTest, AMatchEndsWithinItsTimeAndRepeatsUnderTheSameSeed) {
    const MatchOutcome first = PlayMatch(3);
    ASSERT_FALSE(HasFatalFailure());
    Restart();
    const MatchOutcome second = PlayMatch(3);
    EXPECT_LE(first.seconds, 120.0f);
    EXPECT_TRUE(first.standing == 1 || first.timedOut) << first.Describe();
    EXPECT_FALSE(first.record.eliminated.empty()) << first.Describe();
    EXPECT_EQ(first.record, second.record);
    ASSERT_EQ(first.heads.size(), second.heads.size());
    for (size_t i = 0; i < first.heads.size(); ++i)
        EXPECT_EQ(first.heads[i], second.heads[i]) << "train " << i;
}

// Over twenty seeds at least half of the matches are decided, one train left standing,
// before the level's time runs out.
TEST_F(LevelMatchTest, AtLeastHalfOfTwentySeedsEndWithOneTrainStanding) {
    int decided = 0;
    std::string report;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        if (seed > 1)
            Restart();
        const MatchOutcome outcome = PlayMatch(seed);
        ASSERT_FALSE(HasFatalFailure()) << "seed " << seed;
        if (outcome.standing == 1)
            ++decided;
        report += "seed " + std::to_string(seed) + ": " + outcome.Describe() + "\n";
    }
    EXPECT_GE(decided, 10) << report;
}

}  // namespace
}  // namespace match::testing
