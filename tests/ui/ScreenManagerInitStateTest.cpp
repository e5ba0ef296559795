/*
 * Checks how ScreenManagerInitState turns a saved navigation memento into the screen manager's
 * state stack and an opened message box, and pins the exact text of the panel and state name
 * constants. The fixture builds a manager that begins in MainMenu, a box registry, and a hook that
 * hands out the fixture's own memento. A test fills the memento first and then calls Start, which
 * creates the component and runs one frame. A successful restore empties the memento, so its
 * contents afterwards show whether it was used. The constants test needs no engine and runs
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "ui/menu/ScreenManagerInitState.h"
#include "ui/menu/ScreenPanelsContainer.h"

namespace {

using engine::GameObject;
using ui::MainMenuStateName;
using ui::ScreenPanelsContainer;

class ScreenManagerInitStateTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& home = Panel("MainMenu", nullptr, false);
        GameObject& a = Panel("A", nullptr, false);
        GameObject& b = Panel("B", nullptr, false);
        // The two boxes go into both lists below: the screen manager has to know them as panels
        // before the registry can treat them as message boxes.
        level_ = &BoxPanel("LevelBeginMessagebox");
        other_ = &BoxPanel("OtherBox");
        screens_ =
            &Screens({&home, &a, &b, level_, other_},
                     {State("MainMenu", {&home}), State("A", {&a}), State("B", {&b})}, "MainMenu");
        boxes_ = &Boxes({level_, other_});
        // The hook returns the address of saved_, not a copy, so a test sees what the component
        // clears. UiFixture::TearDown resets the hooks before this object dies, which keeps the
        // captured pointer valid.
        ui::UiShellHooks::SetSavedNavigationHook([this] { return &saved_; });
    }

    // Call this only after saved_ and the hooks are set, because the restore happens within its
    // single frame. Each call creates another Init object; init_ points to the newest, and the
    // earlier ones stay in the scene.
    void Start() {
        init_ = &GameObject::Create("Init").AddComponent<ui::ScreenManagerInitState>();
        Frame();
    }

    ui::StateMemento saved_;
    GameObject* level_ = nullptr;
    GameObject* other_ = nullptr;
    ui::ScreenManagerEx* screens_ = nullptr;
    ui::MessageBoxManager* boxes_ = nullptr;
    ui::ScreenManagerInitState* init_ = nullptr;
};

TEST_F(ScreenManagerInitStateTest, TheTutorialOrAnEmptyMementoKeepsTheStartState) {
    saved_.stateList = {"A", "B"};
    // The memento holds two usable states, so only the running tutorial can be what keeps MainMenu
    // on the stack.
    ui::UiShellHooks::SetTutorialRunningHook([] { return true; });
    Start();
    EXPECT_TRUE(init_->IsInit());
    EXPECT_EQ(screens_->StateStack(), std::vector<std::string>{"MainMenu"});
    // A skipped restore must leave the memento as it was, with both names still in it.
    EXPECT_EQ(saved_.stateList.size(), 2u);

    // This drops the tutorial hook together with the one from SetUp, so the second Start exercises
    // the missing memento and not the tutorial again.
    ui::UiShellHooks::ResetForTests();  // no saved navigation at all
    Start();
    EXPECT_EQ(screens_->GetPeekStateName(), "MainMenu");
}

TEST_F(ScreenManagerInitStateTest, AMementoIsRestoredWithItsBoxOnce) {
    saved_.stateList = {"A", "B"};
    saved_.messageBox = std::string(MainMenuStateName::LevelBeginMessagebox);
    Start();
    // The saved list replaces the start state, with no MainMenu left below it. The order is bottom
    // to top, so B is the state on top.
    EXPECT_EQ(screens_->StateStack(), (std::vector<std::string>{"A", "B"}));
    // This box goes through the pending queue: after the first frame it is one entry of priority
    // 0, and it takes another frame to open.
    ASSERT_EQ(boxes_->PendingList().size(), 1u);
    EXPECT_EQ(boxes_->PendingList().front().priority, 0);
    Frame();
    EXPECT_TRUE(screens_->IsPanelOpened("LevelBeginMessagebox"));
    EXPECT_TRUE(saved_.stateList.empty());
    EXPECT_TRUE(saved_.messageBox.empty());
    // The component from Start is still alive here, so a further frame would show a second restore
    // if the emptied memento did not prevent it.
    Frame();  // used once
    EXPECT_EQ(screens_->GetPeekStateName(), "B");

    // Any other box opens at once with its texts cleared.
    auto texts = std::make_shared<ui::MessageBoxArgs>();
    // Opening and closing the box with a title gives the restore an old text to clear; without it
    // the last check would pass on a box that never had one.
    texts->titleText = "old";
    boxes_->Open("OtherBox", texts);
    boxes_->Close("OtherBox", true);
    // The first restore emptied the memento, so both fields are filled again before a new
    // component reads them.
    saved_.stateList = {"A"};
    saved_.messageBox = "OtherBox";
    Start();
    // Start ran just one frame, so this box is open where the level box would still be waiting in
    // the queue.
    EXPECT_TRUE(screens_->IsPanelOpened("OtherBox"));
    EXPECT_EQ(boxes_->FindBox("OtherBox")->viewModel->TitleText(), "");
}

// Written out name by name, so a dropped, added or misspelt name in the lists fails here.
TEST(ScreenNameConstantsTest, TheNamesAreTheMenusOwnSpellings) {
    using P = ScreenPanelsContainer;
    // The right column is compared character by character, so the unusual spellings are part of
    // the check: P::LevelSuccessMessageBox must hold "LevelSuccessMesaageBox". A new panel name
    // needs a row here as well as its entry in the macro list.
    const std::vector<std::pair<std::string_view, std::string_view>> panels = {
        {P::GameMenu, "GameMenu"},
        {P::MainMenu, "MainMenu"},
        {P::GachaBoxMenu, "GachaBoxMenu"},
        {P::SessionPanel, "SessionPanel"},
        {P::LevelPanel, "LevelPanel"},
        {P::ArenaMenu, "ArenaMenu"},
        {P::EquipmentMenu, "EquipmentMenu"},
        {P::SearchBattleMenu, "SearchBattleMenu"},
        {P::LuckyPlate, "LuckyPlate"},
        {P::RankPanel, "RankPanel"},
        {P::MailPanel, "MailPanel"},
        {P::PlayLevelPanel, "PlayLevelPanel"},
        {P::ShopPanel, "ShopPanel"},
        {P::DailyRewardPanel, "DailyRewardPanel"},
        {P::ToastViewModelPanel, "ToastViewModelPanel"},
        {P::GachaBoxMessageBox, "GachaBoxMessageBox"},
        {P::SettingPanel, "SettingPanel"},
        {P::RewardMessageBox, "RewardMessageBox"},
        {P::LuckyPackageMessageBox, "LuckyPackageMessageBox"},
        {P::RoleHeadIconBox, "RoleHeadIconBox"},
        {P::SelectedMessageBox, "SelectedMessageBox"},
        {P::DetailMessageBox, "DetailMessageBox"},
        {P::SessionDetailMessageBox, "SessionDetailMessageBox"},
        {P::EquipmentUpgradeMessageBox, "EquipmentUpgradeMessageBox"},
        {P::MainMenuTutorialPanel, "MainMenuTutorialPanel"},
        {P::LevelSuccessMessageBox, "LevelSuccessMesaageBox"},
        {P::TipsMessageBox, "TipsMessageBox"},
        {P::LoadingViewModelPanel, "LoadingViewModelPanel"},
        {P::ExitGameMesaageBox, "ExitGameMesaageBox"},
        {P::AllSuccessMesaageBox, "AllSuccessMesaageBox"},
        {P::NewVegtableMessageBox, "NewVegtableMessageBox"},
        {P::UpdateMessageBox, "UpdateMessageBox"},
        {P::RatePanelMessageBox, "RatePanelMessageBox"},
        {P::TouristMessageBox, "TouristMessageBox"},
        {P::UnlockCheckMessageBox, "UnlockCheckMessageBox"},
        {P::DailyDoubleRewardViewModel, "DailyDoubleRewardViewModel"},
    };
    using S = MainMenuStateName;
    // Three rows differ between identifier and text in the case of one letter, as in
    // MaskMessageBox holding "MaskMessagebox". These are the three added to the count at the end.
    const std::vector<std::pair<std::string_view, std::string_view>> states = {
        {S::MainMenuPanel, "MainMenuPanel"},
        {S::LevelPanel, "LevelPanel"},
        {S::AvatarPanel, "AvatarPanel"},
        {S::RevivePanel, "RevivePanel"},
        {S::StatisticsPanel, "StatisticsPanel"},
        {S::InGamePanel, "InGamePanel"},
        {S::EmptyPanel, "EmptyPanel"},
        {S::SettingPanel, "SettingPanel"},
        {S::SettingMessagebox, "SettingMessagebox"},
        {S::MaskMessageBox, "MaskMessagebox"},
        {S::LevelBeginMessagebox, "LevelBeginMessagebox"},
        {S::ShopMessagebox, "ShopMessagebox"},
        {S::PreviewMessagebox, "PreviewMessagebox"},
        {S::GachaboxMessagebox, "GachaboxMessagebox"},
        {S::ExitMessagebox, "ExitMessagebox"},
        {S::AdsGachaboxMessagebox, "AdsGachaboxMessagebox"},
        {S::DailyRewardMessageBox, "DailyRewardMessagebox"},
        {S::DailyMissionMessageBox, "DailyMissionMessagebox"},
        {S::LadderRewardMessagebox, "LadderRewardMessagebox"},
        {S::LadderMessagebox, "LadderMessagebox"},
        {S::LoadingViewModelPanel, "LoadingViewModelPanel"},
    };
    for (const auto& [value, expected] : panels)
        EXPECT_EQ(value, expected);
    for (const auto& [value, expected] : states)
        EXPECT_EQ(value, expected);

    // The lists hold exactly these: each name of a list macro is one row above.
    std::size_t listed = 0;
// The list macro applies this to each of its names; the name itself is ignored and the semicolon
// is included, so the expansion is a run of separate increments.
#define UI_COUNT_NAME(Name) ++listed;
    UI_SCREEN_PANEL_NAMES(UI_COUNT_NAME)
    EXPECT_EQ(listed + 1, panels.size());  // LevelSuccessMessageBox is spelt apart
    // The counter is shared by both lists; without the reset the panel names would be counted
    // among the states.
    listed = 0;
    UI_MAIN_MENU_STATE_NAMES(UI_COUNT_NAME)
    EXPECT_EQ(listed + 3, states.size());  // the three "Messagebox" spellings are apart
#undef UI_COUNT_NAME

    // One shared empty argument set.
    EXPECT_EQ(ScreenPanelsContainer::DummyMsgBoxArgs(), ScreenPanelsContainer::DummyMsgBoxArgs());
    // The set is shared, so a text left in it by one user would show up for the next.
    EXPECT_TRUE(ScreenPanelsContainer::DummyMsgBoxArgs()->titleText.empty());
}

}  // namespace
