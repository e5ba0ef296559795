#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "MatchRecord.h"
#include "engine/system/Random.h"

namespace match::testing {
namespace {

struct Outcome {
    MatchRecord record;
    std::string winner;
    int frames = 0;
    bool operator==(const Outcome&) const = default;
};

class MatchEndToEndTest : public MatchFixture {
protected:
    // One match in a fresh engine, so the clock and the physics step start alike.
    Outcome Play(uint32_t seed) {
        engine::Engine::Reset();
        engine::SetUpEngine();
        ResetSingletons();
        TrainManager::SetNextLevelHook([] { return std::optional<int32_t>(1); });
        engine::Random::InitState(seed);
        StartLevel();
        Run();
        Outcome outcome;
        constexpr int kMaxFrames = 30 * 60 * 5;
        while (manager->trains().size() > 1 && outcome.frames < kMaxFrames) {
            Frame(1.0 / 30);
            ++outcome.frames;
        }
        outcome.record = MatchRecord::Of(*manager);
        if (manager->trains().size() == 1)
            outcome.winner = manager->trains().front()->PlayerName;
        return outcome;
    }
};

TEST_F(MatchEndToEndTest, SixScriptedTrainsPlayToOneWinnerTheSameWayForTheSameSeed) {
    const Outcome first = Play(2024);
    ASSERT_EQ(first.record.eliminated.size(), 5u) << "after " << first.frames << " frames";
    EXPECT_FALSE(first.winner.empty());
    int total = 0;
    for (const auto& [name, score] : first.record.scores)
        total += score;
    EXPECT_GE(total, 15);  // five heads at 3, plus the cut carriages
    const Outcome second = Play(2024);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace match::testing
