// The end of a match stays final: no swing outside the running match, no second result, the
// payout the final ranking fixed, nothing flown or advanced without a credit, and one line
// that says how the match ended.

#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace match::testing {
namespace {

using GameState = TrainManager::GameState;

class MatchEndTest : public HudFixture {
protected:
    void Start(bool withServer) {
        StartHud(1, 60);
        if (withServer)
            StartServer();
        for (ScriptedTrain* train : Trains())
            train->drive = false;
    }
    // The player's swing as the button and the K key give it; true when a swing started.
    bool SwingWith(bool key) {
        ScriptedTrain* player = Player();
        player->attachOver();
        player->attackBack();
        if (key) {
            engine::Input::UseScriptedInput().Press(engine::KeyCode::K);
            Frame();
        } else {
            hud->attackCommand->Execute();
        }
        return player->isAttacking;
    }
    // Frames of 1/30 s past the result panel's delay.
    void PastTheResultDelay() {
        for (int i = 0; i < 70; ++i)
            Frame();
    }
    int64_t Diamonds() const {
        return services::LocalServerService::Instance().PlayerDoc()->Diamond();
    }
};

TEST_F(MatchEndTest, OnlyTheRunningMatchTakesThePlayersSwing) {
    Start(false);
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "K key" : "attack button");
        ASSERT_EQ(hud->CurGameState(), GameState::Ready);
        EXPECT_FALSE(SwingWith(key)) << "in the countdown";
    }
    RunCountdown();
    for (bool key : {false, true})
        EXPECT_TRUE(SwingWith(key)) << (key ? "K key" : "attack button");
    hud->TimeOutHandle();  // the final ranking; the state follows after the delay
    for (bool key : {false, true})
        EXPECT_FALSE(SwingWith(key)) << "after the final ranking";
    PastTheResultDelay();
    ASSERT_EQ(hud->CurGameState(), GameState::TimeOut);
    for (bool key : {false, true})
        EXPECT_FALSE(SwingWith(key)) << "in the result";
}

TEST_F(MatchEndTest, ADefeatAfterTheFinalRankingChangesNothing) {
    Start(false);
    RunCountdown();
    hud->TimeOutHandle();
    hud->FailGame(*Enemies()[0]);  // the player falls within the panel's delay
    EXPECT_EQ(hud->CurGameState(), GameState::Run);
    EXPECT_EQ(hud->KilledEnemy(), "");
    PastTheResultDelay();
    EXPECT_EQ(hud->CurGameState(), GameState::TimeOut);
    EXPECT_EQ(AnalyticsCount("{\"LevelId\":1}"), 0);  // no LevelLose
    EXPECT_EQ(AnalyticsCount("{\"levelId\":1,"), 1);  // one LevelComplete
    EXPECT_EQ(LogCount("Match over: TimeOut, place 1, kill score 0, payout 10"), 1);
}

TEST_F(MatchEndTest, ThePayoutIsWhatTheFinalRankingShowed) {
    Start(true);
    RunCountdown();
    std::shared_ptr<PlayerData> local = manager->GetLocalPlayerData();
    local->killScore = 7;
    hud->TimeOutHandle();
    EXPECT_EQ(hud->FrozenLevelPayout(), 17);  // place 1 (10) and 7 points
    local->killScore = 40;                    // a late cut changes the book, not the payout
    PastTheResultDelay();
    const int64_t before = Diamonds();
    hud->nextLevelCommand->Execute();
    EXPECT_EQ(Diamonds() - before, 17);
    EXPECT_EQ(LogCount("Match over: TimeOut, place 1, kill score 7, payout 17"), 1);
}

TEST_F(MatchEndTest, APayoutTheServerDidNotTakeFliesNothingAndAdvancesNothing) {
    Start(false);  // no documents: the server credits nothing
    RunCountdown();
    hud->TimeOutHandle();
    PastTheResultDelay();
    int flights = 0;
    auto plain = hud->GoldFlyTrigger02()->AddListener([&](bool on) { flights += on; });
    hud->nextLevelCommand->Execute();
    EXPECT_EQ(flights, 0);
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Error, "The payout of 10 diamonds was not credited"));
    hud->backMainPageCommand->Execute();
    EXPECT_FALSE(log_.Contains(engine::LogType::Error, "EndStoryLevel"));
    EXPECT_EQ(loaderScenes, std::vector<std::string>{"MainMenu"});
}

TEST_F(MatchEndTest, ADefeatNamesItsPlaceOnce) {
    Start(false);
    RunCountdown();
    ScriptedTrain* killer = Enemies()[0];
    for (auto& child : Player()->childs)
        child->GetGameObject().SetActive(false);
    Player()->childs.clear();
    ASSERT_TRUE(Player()->trainHead02->HitHead(*killer));
    hud->OnPlayerDefeat(*killer);  // what the player's train reports
    EXPECT_EQ(hud->CurGameState(), GameState::Fail);
    EXPECT_EQ(LogCount("Match over: Fail, place 6, kill score 0, payout 0"), 1) << LogText();
    PastTheResultDelay();
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0u) << LogText();
}

}  // namespace
}  // namespace match::testing
