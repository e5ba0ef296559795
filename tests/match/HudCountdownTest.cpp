#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/Timer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "match/hud/MatchHudShared.h"
#include "match/overlays/EnemyPositionMonitor.h"

namespace match::testing {
namespace {

using GameState = TrainManager::GameState;

const std::vector<std::string> kHudSounds = {"GameStrat_1", "GameStart_2", "Countdown_3s", "Win",
                                             "Lost"};

class HudCountdownTest : public HudFixture {
protected:
    // Keeps every train in place, so nothing ends the match before its time.
    void HoldTrains() {
        for (ScriptedTrain* train : Trains())
            train->drive = false;
    }
};

TEST_F(HudCountdownTest, CountsDownThreeTwoOneAndStartsTheMatchInTheFrameItEnds) {
    data::Localization::Instance().SetLanguage(data::Language::ENU);
    StartHud();
    AddAudio(kHudSounds);
    std::vector<std::string> labels{hud->GameStartCountDownTime()};
    std::vector<std::string> sounds;
    while (hud->CurGameState() == GameState::Ready) {
        ASSERT_LT(labels.size() + sounds.size(), 200u);
        Frame();
        // The bound label reads the text on every notification; reading sounds the ticks.
        const std::string label = hud->GameStartCountDownTime();
        if (label != labels.back())
            labels.push_back(label);
        for (const std::string& s : SoundsPlayed())
            sounds.push_back(s);
        if (hud->CurGameState() == GameState::Run) {
            // The frame in which the countdown ended: start event, ranking, Run and a
            // running match timer.
            EXPECT_TRUE(hud->StartCountDownTimer().IsEnd());
            EXPECT_GT(hud->GameTimer().Elapsed(), 0.0f);
            EXPECT_EQ(hud->RealRankModels()->Count(), 3);
            EXPECT_EQ(manager->gameState, GameState::Run);
            for (ScriptedTrain* train : Trains())
                EXPECT_EQ(train->startGameCount, 1) << train->PlayerName;
        } else {
            EXPECT_EQ(hud->GameTimer().Elapsed(), 0.0f);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "GAME START"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"GameStrat_1", "GameStrat_1", "GameStrat_1",
                                                "GameStart_2"}));

    // The start text follows the language; no further tick sounds.
    const std::vector<std::pair<data::Language, std::string>> starts = {
        {data::Language::CHS, "开始游戏"},
        {data::Language::CHT, "开始游戏"},
        {data::Language::ENU, "GAME START"},
        {data::Language::JPN, "GAME START"},
        {data::Language::DEU, "GAME START"}};
    for (const auto& [language, text] : starts) {
        data::Localization::Instance().SetLanguage(language);
        EXPECT_EQ(hud->GameStartCountDownTime(), text) << static_cast<int>(language);
    }
    EXPECT_TRUE(SoundsPlayed().empty());
}

TEST(HudResidueTimeTest, ShowsTheRemainingWholeSecondsAsMinutesAndSeconds) {
    struct Case {
        float limit;
        float elapsed;
        const char* text;
    };
    const std::vector<Case> cases = {{60, 0, "01:00"},  {60, 0.5f, "01:00"},  {60, 59.2f, "00:01"},
                                     {60, 60, "00:00"}, {60, 61.5f, "00:00"}, {90, 0, "01:30"},
                                     {8, 1.5f, "00:07"}};
    for (const Case& c : cases) {
        core::Timer timer(c.limit);
        timer.Update(c.elapsed);
        EXPECT_EQ(hud::ResidueTimeText(timer), c.text) << c.limit << " " << c.elapsed;
    }
}

TEST_F(HudCountdownTest, TheWarningPlaysOnceWhenTwoSecondsAreLeftAndTheEndRanksTheTrains) {
    StartHud(1, 8);
    HoldTrains();
    AddAudio(kHudSounds);
    int animations = 0;
    auto counting = hud->CountDownAnim()->SetEvent.Subscribe([&] { ++animations; });
    RunCountdown();
    EXPECT_EQ(hud->ResidueTime(), "00:08");
    SoundsPlayed();
    int warnings = 0;
    float previousCeiling = std::ceil(hud->GameTimer().RemainTime());
    while (!hud->GameTimer().IsEnd()) {
        ASSERT_LT(hud->GameTimer().Elapsed(), 9.0f);
        Frame();
        const std::vector<std::string> played = SoundsPlayed();
        const bool warned = std::count(played.begin(), played.end(), "Countdown_3s") > 0;
        if (warned) {
            ++warnings;
            EXPECT_EQ(std::ceil(hud->GameTimer().RemainTime()), 2.0f);
            EXPECT_EQ(previousCeiling, 3.0f);  // the first frame with ceiling 2
            EXPECT_EQ(animations, 1);
        }
        previousCeiling = std::ceil(hud->GameTimer().RemainTime());
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(animations, 1);
    EXPECT_EQ(hud->ResidueTime(), "00:00");
    // The time-out's final ranking ran and stopped the timer.
    EXPECT_TRUE(hud->FinalRankingDone());
    EXPECT_EQ(hud->EndlessRankModels()->Count(), 5);
    const float stopped = hud->GameTimer().Elapsed();
    Frame();
    EXPECT_EQ(hud->GameTimer().Elapsed(), stopped);
}

TEST_F(HudCountdownTest, TheStateSetterRepeatsItsStepsAndRaisesOnlyAChange) {
    StartHud();
    AddAudio(kHudSounds);
    auto& monitor = engine::GameObject::Create("Indicators").AddComponent<EnemyPositionMonitor>();
    PropertyJournal raised(*hud);
    for (GameState state : {GameState::Run, GameState::Run}) {
        manager->gameState = GameState::Ready;
        monitor.SetEnableMonitor(false);
        hud->SetCurGameState(state);
        EXPECT_EQ(manager->gameState, GameState::Run);
        EXPECT_TRUE(monitor.EnableMonitor());
    }
    EXPECT_EQ(raised.Count("CurGameState"), 1);
    for (int i = 0; i < 2; ++i) {
        manager->gameState = GameState::Run;
        hud->SetCurGameState(GameState::Fail);
        EXPECT_EQ(manager->gameState, GameState::Fail);
        EXPECT_FALSE(monitor.EnableMonitor());
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Lost"});  // the effects each time
    }
    EXPECT_EQ(raised.Count("CurGameState"), 2);
    EXPECT_EQ(AnalyticsCount("{\"LevelId\":1}"), 2);
}

TEST_F(HudCountdownTest, StartCommandStartsOnlyFromReady) {
    StartHud();
    hud->startCommand->Execute();  // before the countdown ends: the match starts at once
    EXPECT_EQ(hud->CurGameState(), GameState::Run);
    EXPECT_EQ(hud->RealRankModels()->Count(), 3);
    const float countdown = hud->StartCountDownTimer().Elapsed();
    Frame();
    EXPECT_EQ(hud->StartCountDownTimer().Elapsed(), countdown);  // the countdown stopped

    // A second start lists no train twice and raises no second start event.
    hud->startCommand->Execute();
    for (ScriptedTrain* train : Trains())
        EXPECT_EQ(train->startGameCount, 1);
    std::vector<std::string> names;
    for (int i = 0; i < hud->RealRankModels()->Count(); ++i)
        names.push_back((*hud->RealRankModels())[i]->Name());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(HudCountdownTest, TheKKeySwingsThePlayersTrainLikeTheAttackButton) {
    StartHud();
    HoldTrains();
    hud->startCommand->Execute();
    engine::ScriptedInput& input = engine::Input::UseScriptedInput();
    input.Press(engine::KeyCode::K);
    Frame();
    EXPECT_TRUE(Player()->isAttacking);
    // Without a player train neither the key nor the button does anything.
    manager->player = nullptr;
    input.Press(engine::KeyCode::K);
    Frame();
    hud->attackCommand->Execute();
}

TEST_F(HudCountdownTest, WithoutAMatchManagerOrALevelRowTheHudLogsAndIdles) {
    // No match manager at all.
    auto& lone = engine::GameObject::Create("HUD").AddComponent<MainMenuViewModelLevel>();
    Frame();
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Error, "The match HUD has no match manager and stays idle"));
    EXPECT_TRUE(lone.IsIdle());
    for (const auto& command : {lone.attackCommand, lone.startCommand, lone.nextLevelCommand,
                                lone.nextRewardLevelCommand})
        command->Execute();
    lone.SuccessGame();
    lone.TimeOutHandle();
    Frame(5);
    EXPECT_EQ(lone.CurGameState(), GameState::Ready);
    EXPECT_TRUE(lone.EndlessRankModels()->Count() == 0);
    EXPECT_TRUE(loaderScenes.empty());
    engine::Engine::Reset();

    // A manager that found no level row: its error is the one line that says why.
    RegisterMatchSceneComponents();
    RegisterScriptedTrain();
    nextLevel = 999;
    log_.Clear();
    LoadLevel();
    auto& idle = engine::GameObject::Create("HUD").AddComponent<MainMenuViewModelLevel>();
    Frame(5);
    EXPECT_TRUE(idle.IsIdle());
    EXPECT_EQ(log_.Count(engine::LogType::Error), 1u) << LogText();
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "The match cannot be built: no level row for index 999"));
    EXPECT_EQ(idle.CurGameState(), GameState::Ready);
}

// A level row but half a match (no profile names the player's train): the HUD stays idle,
// with no countdown, timer, ranking or result, and the manager's error is the one line.
TEST_F(HudCountdownTest, AHalfBuiltMatchLeavesTheHudIdle) {
    LevelSceneOptions options;
    options.playerPrefab = "";
    StartHud(1, 2, options);
    ASSERT_TRUE(manager->curLevelData());
    EXPECT_FALSE(manager->MatchBuilt());
    EXPECT_TRUE(hud->IsIdle());
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_EQ(hud->CurGameState(), GameState::Ready);
    EXPECT_EQ(hud->RealRankModels()->Count(), 0);
    EXPECT_EQ(hud->EndlessRankModels()->Count(), 0);
    EXPECT_EQ(log_.Count(engine::LogType::Error), 1u) << LogText();
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Error, "The match cannot be built: no player train"));
}

TEST_F(HudCountdownTest, InstancesThatMayBeMissingAreAskedFirst) {
    EXPECT_EQ(MainMenuViewModelLevel::Instance(), nullptr);
    EXPECT_TRUE(
        log_.Contains(engine::LogType::Info, "Can not find MainMenuViewModelLevel instance"));
    // A match without audio, indicators, name tags, toasts, boxes or analytics still runs
    // its countdown, ranking and end, and the attack finds no train to swing.
    StartHud(1, 2);
    for (ScriptedTrain* train : Trains())
        train->drive = false;
    manager->player = nullptr;
    hud->attackCommand->Execute();
    hud->PurchaseSuccess({"x", ""});
    hud->PurchaseFail({"x", ""}, "reason");
    RunCountdown();
    for (int i = 0; i < 90; ++i)
        Frame();
    EXPECT_TRUE(hud->FinalRankingDone());
    EXPECT_EQ(MainMenuViewModelLevel::Instance(), hud);
}

}  // namespace
}  // namespace match::testing
