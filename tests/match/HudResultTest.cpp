/*
 * Checks how a match ends and what the HUD publishes on the way: the live ranking, the final
 * ranking, the reward and the game states. StartMatch loads a level, subscribes to the HUD's
 * property changes and issues the start command; from then on the handler appends each new state
 * to states and counts final rankings in rankings. Tests then alter kill records or trigger
 * events, advance time by frames, and compare these notes with the HUD, the manager, the sounds
 * and the analytics. Tests that run several matches reset the engine between them and must
 * register the components again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "match/overlays/PlayerNameControl.h"

namespace match::testing {
namespace {

using GameState = TrainManager::GameState;

const std::vector<std::string> kHudSounds = {"Win", "Lost"};

// Hears the reward level's end as the match manager does.
class RewardOverListener : public engine::Component {
public:
    int heard = 0;
    void Listen() {
        core::EventManager::Instance().AddListener<core::RewardLevelSuccessOver>(
            {this, &RewardOverListener::OnOver});
    }
    void OnOver(const core::RewardLevelSuccessOver&) { ++heard; }
};

class HudResultTest : public HudFixture {
protected:
    // The level started at once (no countdown), trains held in place, sounds recorded,
    // and the states the HUD passes through noted.
    void StartMatch(int index, float limitTime) {
        StartHud(index, limitTime);
        for (ScriptedTrain* train : Trains())
            train->drive = false;
        AddAudio(kHudSounds);
        // Reads the state back from the HUD while the change is being raised, so a state that is
        // replaced within the same call is noted too.
        hud->AddPropertyChanged(
            binding::PropertyChangedHandler([this](core::Reflected*, binding::PropertyName name) {
                if (name.Is("CurGameState"))
                    states.push_back(hud->CurGameState());
                if (name.Is("EndlessRankModels"))
                    ++rankings;
            }));
        hud->startCommand->Execute();
        // Drops the change to Run, so the expected lists below hold only the states that end the
        // match. The rankings counter is not cleared here.
        states.clear();
    }
    std::shared_ptr<PlayerData> RecordOf(const Train* train) const {
        return manager->GetPlayerData(*train);
    }
    // Runs whole frames of 1/30 s until the time is covered: 1.9 s takes 57 frames, or one more if
    // the additions round low.
    void AdvanceSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0)
            Frame();
    }

    std::vector<GameState> states;
    int rankings = 0;
};

TEST_F(HudResultTest, TheLiveRankingPlacesEveryTrainAndRebuildsOnlyWhenTheTopThreeChange) {
    StartMatch(1, 60);
    auto& tags = engine::GameObject::Create("Tags").AddComponent<PlayerNameControl>();
    // A set, so two trains sharing a place would leave fewer than the six values expected.
    std::set<int> places;
    for (const auto& record : manager->PlayerKillData().Values())
        places.insert(record->rank);
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tags.lastName, "");  // a leader without points wears no crown

    // Distinct scores: the player 6 down to the last enemy 1.
    std::vector<Train*> order{manager->player.Get()};
    for (ScriptedTrain* enemy : Enemies())
        order.push_back(enemy);
    for (std::size_t i = 0; i < order.size(); ++i)
        RecordOf(order[i])->killScore = 6 - static_cast<int>(i);
    PropertyJournal raised(*hud);
    PropertyJournal local(*hud->LocalPlayerRankModel());
    // Writing killScore alone changes no place; this event makes the ranking read the records
    // again.
    core::EventManager::Instance().TriggerEvent(core::RefreshKillData{});
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(RecordOf(order[i])->rank, static_cast<int>(i) + 1);
    EXPECT_EQ((*hud->RealRankModels())[0]->Name(), manager->player->PlayerName);
    EXPECT_EQ(tags.lastName, manager->player->PlayerName);
    // The player's score of 6 is also the kill reward, and the double reward is twice that.
    EXPECT_EQ(hud->KillRewardGold(), 6);
    EXPECT_EQ(hud->KillDoubleRewardGold(), 12);
    EXPECT_GE(local.Count("*"), 1);  // twice when its shown row is refreshed in place

    // The top three keep their order: the shown rows are refreshed in place.
    raised.names.clear();
    // These journals watch the row objects themselves, which tells a refresh of a row apart from a
    // new list raised on the HUD.
    std::vector<std::unique_ptr<PropertyJournal>> shown;
    for (int i = 0; i < 3; ++i)
        shown.push_back(std::make_unique<PropertyJournal>(*(*hud->RealRankModels())[i]));
    // Going from 6 to 10 leaves the player first, so the order of the top three does not change.
    RecordOf(order[0])->killScore = 10;
    core::EventManager::Instance().TriggerEvent(core::RefreshKillData{});
    EXPECT_EQ(raised.Count("RealRankModels"), 0);
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->Count("*"), i == 0 ? 2 : 1);  // the player's row is also its own
    EXPECT_EQ(hud->KillRewardGold(), 10);

    // The last train overtakes everybody: the list is rebuilt.
    RecordOf(order.back())->killScore = 20;
    core::EventManager::Instance().TriggerEvent(core::RefreshKillData{});
    EXPECT_EQ(raised.Count("RealRankModels"), 1);
    EXPECT_EQ((*hud->RealRankModels())[0]->Name(), order.back()->PlayerName);
    // With 20 against 10 the last enemy leads, which moves the player from first to second.
    EXPECT_EQ(RecordOf(order[0])->rank, 2);
    EXPECT_EQ(tags.lastName, order.back()->PlayerName);
}

TEST_F(HudResultTest, AWinRanksFiveRowsAtOnceThenPassesThroughSuccessToTimeOut) {
    StartMatch(2, 60);
    services::LocalServerService& server = StartServer();
    ASSERT_FALSE(server.PlayerDoc()->ClaimPlayerLevelFlag());
    // Reads off the sounds played so far, so that the next call returns only what the win plays.
    SoundsPlayed();
    hud->OnPlayerWin();
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Win"});
    EXPECT_TRUE(hud->NormalSuccessRewardMultipe() == 2 || hud->NormalSuccessRewardMultipe() == 3);
    // The final list has five rows although six trains take part.
    ASSERT_EQ(hud->EndlessRankModels()->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((*hud->EndlessRankModels())[i]->Rank(), i + 1);
    EXPECT_TRUE((*hud->EndlessRankModels())[0]->IsLocalPlayer());
    EXPECT_EQ(rankings, 1);

    AdvanceSeconds(1.9);
    // The ranking is already out, but the state stays Run for about two seconds: it has not
    // changed after 1.9 s and has after 2.2 s.
    EXPECT_EQ(hud->CurGameState(), GameState::Run);
    EXPECT_TRUE(states.empty());
    AdvanceSeconds(0.3);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Success, GameState::TimeOut}));
    EXPECT_EQ(manager->gameState, GameState::TimeOut);
    EXPECT_EQ(AnalyticsCount("{\"LevelId\":2}"), 1);  // LevelAce
    EXPECT_EQ(AnalyticsCount("{\"levelId\":2,"), 2);  // LevelComplete, Success and TimeOut
    // The rating prompt once: the server's flag is set by the first.
    EXPECT_EQ(LogCount("Can not find MessageBoxManager instance"), 1);
    EXPECT_TRUE(server.PlayerDoc()->ClaimPlayerLevelFlag());
}

TEST_F(HudResultTest, TheFirstLevelNeverAsksForARating) {
    StartMatch(1, 60);
    // The flag reads as not yet claimed, so only the level itself can hold the prompt back.
    TrainManager::SetClaimPlayerLevelFlagHook([] { return false; });
    hud->OnPlayerWin();
    AdvanceSeconds(2.2);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Success, GameState::TimeOut}));
    // The prompt is recognised by this error, which the HUD's request leaves in the log when there
    // is no message box manager.
    EXPECT_EQ(LogCount("Can not find MessageBoxManager instance"), 0);
}

TEST_F(HudResultTest, OneFinalRankingAndOneDrawWhateverEndsTheMatchFirst) {
    struct Case {
        const char* name;
        bool winFirst;  // the win with a second left, else the time-out and then a win
    };
    for (const Case c : {Case{"win with a second left", true}, Case{"time-out then win", false}}) {
        SCOPED_TRACE(c.name);
        StartMatch(1, 3);
        PropertyJournal raised(*hud);
        if (c.winFirst) {
            // Leaves 0.9 s of the 3 s limit, less than the delay before Success, so a timer that
            // kept running would time out first.
            AdvanceSeconds(2.1);
            hud->OnPlayerWin();
        } else {
            // Here the time-out has made the ranking before the win arrives, so the late win must
            // add neither a Success state nor a second draw.
            while (!hud->FinalRankingDone())
                Frame();
            hud->OnPlayerWin();
        }
        const int multiplier = hud->NormalSuccessRewardMultipe();
        const float stopped = hud->GameTimer().Elapsed();
        // Long enough to pass both the delay after a win and the rest of the time limit.
        AdvanceSeconds(3);
        EXPECT_EQ(rankings, 1);
        EXPECT_EQ(hud->EndlessRankModels()->Count(), 5);
        EXPECT_LE(raised.Count("NormalSuccessRewardMultipe"), 1);
        EXPECT_EQ(hud->NormalSuccessRewardMultipe(), multiplier);
        EXPECT_EQ(hud->GameTimer().Elapsed(), stopped);  // the timer stopped at the ranking
        const std::vector<GameState> expected =
            c.winFirst ? std::vector<GameState>{GameState::Success, GameState::TimeOut}
                       : std::vector<GameState>{GameState::TimeOut};
        EXPECT_EQ(states, expected);
        // The live ranking keeps the places paid.
        const int place = manager->GetLocalPlayerData()->rank;
        // With 50 points each, the enemies would overtake the player if the places were still
        // being computed.
        for (ScriptedTrain* enemy : Enemies())
            RecordOf(enemy)->killScore = 50;
        core::EventManager::Instance().TriggerEvent(core::RefreshKillData{});
        EXPECT_EQ(manager->GetLocalPlayerData()->rank, place);
        // The next pass starts from an empty engine, so the component types are registered again,
        // and the fixture's own notes are cleared by hand because the reset does not touch them.
        engine::Engine::Reset();
        RegisterMatchSceneComponents();
        RegisterScriptedTrain();
        states.clear();
        rankings = 0;
    }
}

TEST_F(HudResultTest, ARewardLevelEndsInRewardAtOnceWithTheLastCoinOrTheTime) {
    for (const bool byTime : {false, true}) {
        SCOPED_TRACE(byTime ? "time" : "last coin");
        StartMatch(6, 2);
        auto& listener = manager->GetGameObject().AddComponent<RewardOverListener>();
        listener.Listen();
        EXPECT_EQ(hud->CurLevelCategory(), data::LevelCategory::Reward);
        EXPECT_EQ(hud->RealRankModels()->Count(), 0);
        // A reward level has no ranking, so the local row is null and bindings have to cope with
        // that.
        EXPECT_EQ(hud->LocalPlayerRankModel(), nullptr);
        SoundsPlayed();
        log_.Clear();
        core::RewardGoldEvent coin;
        coin.gold = 10;
        for (int i = 0; i < 7; ++i)
            core::EventManager::Instance().TriggerEvent(coin);
        EXPECT_EQ(hud->FetchRewardGold(), 70);
        if (byTime) {
            // No coin event ends this pass; the 2 s limit does.
            while (hud->CurGameState() == GameState::Run)
                Frame();
        } else {
            core::EventManager::Instance().TriggerEvent(core::FetchRewardGoldOver{});
        }
        EXPECT_EQ(states, std::vector<GameState>{GameState::Reward});
        // Despite its name the double reward is three times the coins: 7 coins of 10 give 70, and
        // 3 * 70 is 210.
        EXPECT_EQ(hud->FetchDoubleRewardGold(), 210);
        EXPECT_EQ(listener.heard, 1);
        EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Win"});
        EXPECT_EQ(AnalyticsCount("{\"levelId\":6,"), 1);
        EXPECT_EQ(hud->EndlessRankModels()->Count(), 0);
        engine::Engine::Reset();
        RegisterMatchSceneComponents();
        RegisterScriptedTrain();
        states.clear();
    }
}

TEST_F(HudResultTest, ADefeatShowsThePlaceAndTheAttackerAtOnce) {
    StartMatch(1, 60);
    Train* attacker = Enemies().front();
    // Set by hand, because the defeat is reported directly and no train is destroyed in this test.
    manager->GetLocalPlayerData()->dieRank = 2;  // the second of six destroyed
    SoundsPlayed();
    hud->OnPlayerDefeat(*attacker);
    EXPECT_EQ(hud->CurGameState(), GameState::Fail);
    EXPECT_EQ(manager->gameState, GameState::Fail);
    // Places count from the last train up: destroyed second of six gives 6 - 2 + 1 = 5.
    EXPECT_EQ(hud->LocalPlayerRank(), 5);
    EXPECT_EQ(hud->KilledEnemy(), attacker->PlayerName);
    EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"Lost"});
    EXPECT_EQ(AnalyticsCount("{\"LevelId\":1}"), 1);
    // A defeat makes no final ranking, so the list is neither raised nor filled.
    EXPECT_EQ(rankings, 0);
    EXPECT_EQ(hud->EndlessRankModels()->Count(), 0);
}

}  // namespace
}  // namespace match::testing
