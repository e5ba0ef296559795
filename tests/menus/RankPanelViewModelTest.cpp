#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MirrorFixture.h"
#include "engine/scene/SceneManager.h"
#include "menus/level/LevelChapterModel.h"
#include "menus/level/LevelViewModel.h"
#include "menus/rank/RankPanelViewModel.h"
#include "ui/localization/LocalizationComponents.h"
#include "ui/menu/ScreenPanelsContainer.h"
#include "ui/messagebox/MessageBoxManager.h"
#include "ui/screen/ScreenManagerEx.h"

namespace {

using engine::LogType;
using menus::RankPanelViewModel;

class RankPanelViewModelTest : public menustest::MirrorFixture {
protected:
    void SetUp() override {
        MirrorFixture::SetUp();
        ui::RegisterLocalizationComponents();
        PushAll();
    }
    // The daily reset's flag (and a score), pushed.
    void ResetWithScore(int32_t score) {
        server_->PlayerDoc()->SetBestScore(score);
        server_->PlayerDoc()->SetResetData(true);
        server_->GetPlayerData();
    }
    RankPanelViewModel& LoadMenu() {
        EXPECT_TRUE(engine::SceneManager::Get().LoadScene("MainMenu"));
        Frame();
        RankPanelViewModel* ranking = RankPanelViewModel::Instance();
        EXPECT_NE(ranking, nullptr);
        return *ranking;
    }
    void EnterRanking() {
        ui::ScreenManagerEx::Instance()->PushState("RankPanel");
        Frames(3);
    }
    void LeaveRanking() {
        ui::ScreenManagerEx::Instance()->PopState();
        Frames(3);
    }
    static int MirroredRows() { return States().StateMsg()->RankDataItems()->Count(); }
};

TEST_F(RankPanelViewModelTest, ANewPlayerGetsAHundredRisingRowsAndAShownRankBelowThem) {
    ResetWithScore(1);  // a new player's next level, with no ranking stored yet
    RankPanelViewModel& ranking = LoadMenu();
    const auto& rows = ranking.EndlessRankItems();
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(MirroredRows(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rows[i]->Rank(), i + 1);
        EXPECT_FALSE(rows[i]->IsLocalPlayer());
        EXPECT_FALSE(rows[i]->Name().Value().empty());
        EXPECT_FALSE(rows[i]->Icon().Value().empty());
    }
    EXPECT_GE(rows[99]->Gold(), 3000);
    EXPECT_LE(rows[99]->Gold(), 7000);
    for (int i = 0; i < 99; ++i) {
        const double next = rows[i + 1]->Gold();
        EXPECT_GE(rows[i]->Gold(), static_cast<int32_t>(1.01 * next) - 1) << i;
        EXPECT_LE(rows[i]->Gold(), 1.05 * next + 1) << i;
    }
    EXPECT_GE(ranking.Rank(), 105);
    EXPECT_LE(ranking.Rank(), 124);
    EXPECT_EQ(ranking.Gold(), 0);
    EXPECT_EQ(ranking.RowName(), "Player");
    EXPECT_FALSE(Profile().PlayerMsg()->ResetData());
    EXPECT_EQ(Profile().PlayerMsg()->LocalPlayerRank()->Rank(), ranking.Rank());
}

TEST_F(RankPanelViewModelTest, EnteringTwiceRebuildsOnlyAfterTheNextReset) {
    ResetWithScore(1);
    RankPanelViewModel& ranking = LoadMenu();
    const int32_t storedRank = ranking.Rank();
    const int32_t best = ranking.EndlessRankItems().front()->Gold();
    RecordPushes();
    EnterRanking();
    LeaveRanking();
    EnterRanking();
    EXPECT_TRUE(recorder_->names.empty());  // nothing rebuilt, nothing stored
    EXPECT_EQ(ranking.EndlessRankItems().front()->Gold(), best);

    // The next day's reset: the rows move on; a score below all of them sorts last and
    // goes again, so the list keeps its length and the player its stored rank.
    LeaveRanking();
    ResetWithScore(1);
    EnterRanking();
    EXPECT_EQ(MirroredRows(), 100);
    EXPECT_EQ(ranking.EndlessRankItems().size(), 100u);
    EXPECT_EQ(ranking.Rank(), storedRank);
    EXPECT_EQ(ranking.Gold(), 1);
    EXPECT_GE(ranking.EndlessRankItems().front()->Gold(), best);
    for (const auto& row : ranking.EndlessRankItems())
        EXPECT_FALSE(row->IsLocalPlayer());
}

TEST_F(RankPanelViewModelTest, AHighScoreEntersAtItsPlaceAndTheWeakestRowGoes) {
    ResetWithScore(1);
    RankPanelViewModel& ranking = LoadMenu();
    const std::string weakest = ranking.EndlessRankItems().back()->Name().Value();
    ResetWithScore(50000);
    EnterRanking();
    const auto& rows = ranking.EndlessRankItems();
    ASSERT_EQ(rows.size(), 100u);
    int players = 0;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(rows[i]->Rank(), i + 1);
        if (i > 0) {
            EXPECT_GE(rows[i - 1]->Gold(), rows[i]->Gold());
        }
        if (rows[i]->IsLocalPlayer()) {
            ++players;
            EXPECT_EQ(rows[i]->Gold(), 50000);
            EXPECT_EQ(ranking.Rank(), i + 1);
        }
    }
    EXPECT_EQ(players, 1);
    EXPECT_NE(rows.back()->Name().Value(), weakest);
    EXPECT_EQ(ranking.Gold(), 50000);
}

TEST_F(RankPanelViewModelTest, EndlessRankScoreInsideAndOutsideTheNearRanks) {
    struct Case {
        int32_t rankIndex, segment, pass, playerRank, expected;
    };
    for (const Case& c : {Case{15, 3, 100, 0, 120}, Case{-12, 0, 5, 0, 15}, Case{10, 2, 0, 0, 10},
                          Case{9, 2, 0, 0, 30}, Case{5, 0, 1, 8, 31}, Case{-9, 0, 0, 0, 90}})
        EXPECT_EQ(
            RankPanelViewModel::EndlessRankScore(c.rankIndex, c.segment, c.pass, c.playerRank),
            c.expected)
            << c.rankIndex << " " << c.segment;
}

TEST_F(RankPanelViewModelTest, ShortListsRepeatTheirPicksAndGrownScoresSaturate) {
    Tables().AINameList = {"Ada", "Bo", "Cy"};
    engine::GameObject& holder = engine::GameObject::Create("Ranking");
    RankPanelViewModel& ranking = holder.AddComponent<RankPanelViewModel>();  // no sprites
    ranking.RefreshRank();
    const auto& rows = ranking.EndlessRankItems();
    ASSERT_EQ(rows.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rows[i]->Icon().Value(), "");
    // Picked in a random order, then repeated in turn.
    for (int i = 3; i < 100; ++i)
        EXPECT_EQ(rows[i]->Name(), rows[i % 3]->Name()) << i;
    EXPECT_TRUE(log_.Contains(LogType::Warning, "computer names"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "ranking sprites"));

    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    // The stored rows, as the mirror holds them after the server's push.
    for (const auto& [rank, row] : *States().StateMsg()->RankDataItems())
        row->SetGold(top - 1);
    server_->PlayerDoc()->SetBestScore(7);
    server_->GetPlayerData();
    ranking.ResetEndless();
    int raised = 0;
    for (const auto& row : ranking.EndlessRankItems()) {
        EXPECT_GE(row->Gold(), top - 1);
        raised += row->Gold() == top;
    }
    EXPECT_GT(raised, 0);
}

TEST_F(RankPanelViewModelTest, WithoutTheMirrorsTheScreenIsEmptyWithAnError) {
    menus::ResetClientMirrorsForTests();
    engine::GameObject& holder = engine::GameObject::Create("Ranking");
    RankPanelViewModel& ranking = holder.AddComponent<RankPanelViewModel>();
    ranking.RefreshRank();
    EXPECT_TRUE(ranking.EndlessRankItems().empty());
    EXPECT_EQ(ranking.Rank(), 0);
    EXPECT_EQ(ranking.RankDataItems(), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "mirrors are not set up"));
    EXPECT_EQ(ranking.Count(), 0);
}

}  // namespace

namespace {

// The level map in the menu scene (the same scene fixture).
using LevelMapSceneTest = RankPanelViewModelTest;

TEST_F(LevelMapSceneTest, AnUnlockedLevelAndTheCloseCommandCloseTheBoxALockedOneDoesNot) {
    LoadMenu();
    ui::MessageBoxManager& boxes = *ui::MessageBoxManager::Instance();
    auto* levels = menus::LevelViewModel::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(levels->LevelChapterList(), nullptr);
    const auto& chapters = *levels->LevelChapterList();
    ASSERT_EQ(chapters.Count(), Tables().levelDataDictionary.Count());

    boxes.Open("LevelPanel", ui::ScreenPanelsContainer::DummyMsgBoxArgs());
    Frames(3);
    ASSERT_EQ(boxes.CurrentOpenMSG(), "LevelPanel");
    chapters[1]->SelectCommand()->Execute();  // locked
    Frames(3);
    EXPECT_EQ(boxes.CurrentOpenMSG(), "LevelPanel");
    chapters[0]->SelectCommand()->Execute();  // the first level is always open
    Frames(3);
    EXPECT_EQ(boxes.CurrentOpenMSG(), "");
    EXPECT_EQ(ui::ScreenManagerEx::Instance()->GetPeekStateName(), "MainMenu");

    boxes.Open("LevelPanel", ui::ScreenPanelsContainer::DummyMsgBoxArgs());
    Frames(3);
    levels->CloseCommand()->Execute();
    Frames(3);
    EXPECT_EQ(boxes.CurrentOpenMSG(), "");
}

}  // namespace
