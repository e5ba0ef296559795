#include <gtest/gtest.h>

#include <string>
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
        level_ = &BoxPanel("LevelBeginMessagebox");
        other_ = &BoxPanel("OtherBox");
        screens_ =
            &Screens({&home, &a, &b, level_, other_},
                     {State("MainMenu", {&home}), State("A", {&a}), State("B", {&b})}, "MainMenu");
        boxes_ = &Boxes({level_, other_});
        ui::UiShellHooks::SetSavedNavigationHook([this] { return &saved_; });
    }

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
    ui::UiShellHooks::SetTutorialRunningHook([] { return true; });
    Start();
    EXPECT_TRUE(init_->IsInit());
    EXPECT_EQ(screens_->StateStack(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(saved_.stateList.size(), 2u);

    ui::UiShellHooks::ResetForTests();  // no saved navigation at all
    Start();
    EXPECT_EQ(screens_->GetPeekStateName(), "MainMenu");
}

TEST_F(ScreenManagerInitStateTest, AMementoIsRestoredWithItsBoxOnce) {
    saved_.stateList = {"A", "B"};
    saved_.messageBox = std::string(MainMenuStateName::LevelBeginMessagebox);
    Start();
    EXPECT_EQ(screens_->StateStack(), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(boxes_->PendingList().size(), 1u);
    EXPECT_EQ(boxes_->PendingList().front().priority, 0);
    Frame();
    EXPECT_TRUE(screens_->IsPanelOpened("LevelBeginMessagebox"));
    EXPECT_TRUE(saved_.stateList.empty());
    EXPECT_TRUE(saved_.messageBox.empty());
    Frame();  // used once
    EXPECT_EQ(screens_->GetPeekStateName(), "B");

    // Any other box opens at once with its texts cleared.
    auto texts = std::make_shared<ui::MessageBoxArgs>();
    texts->titleText = "old";
    boxes_->Open("OtherBox", texts);
    boxes_->Close("OtherBox", true);
    saved_.stateList = {"A"};
    saved_.messageBox = "OtherBox";
    Start();
    EXPECT_TRUE(screens_->IsPanelOpened("OtherBox"));
    EXPECT_EQ(boxes_->FindBox("OtherBox")->viewModel->TitleText(), "");
}

TEST(ScreenNameConstantsTest, EveryNameIsItsOwnValueExceptTheFourSpellings) {
#define UI_EXPECT_OWN_NAME(Holder, Name) EXPECT_EQ(Holder::Name, #Name);
#define UI_EXPECT_PANEL(Name) UI_EXPECT_OWN_NAME(ScreenPanelsContainer, Name)
#define UI_EXPECT_STATE(Name) UI_EXPECT_OWN_NAME(MainMenuStateName, Name)
    UI_SCREEN_PANEL_NAMES(UI_EXPECT_PANEL)
    UI_MAIN_MENU_STATE_NAMES(UI_EXPECT_STATE)
    EXPECT_EQ(ScreenPanelsContainer::LevelSuccessMessageBox, "LevelSuccessMesaageBox");
    EXPECT_EQ(MainMenuStateName::MaskMessageBox, "MaskMessagebox");
    EXPECT_EQ(MainMenuStateName::DailyRewardMessageBox, "DailyRewardMessagebox");
    EXPECT_EQ(MainMenuStateName::DailyMissionMessageBox, "DailyMissionMessagebox");
    // One shared empty argument set.
    EXPECT_EQ(ScreenPanelsContainer::DummyMsgBoxArgs(), ScreenPanelsContainer::DummyMsgBoxArgs());
    EXPECT_TRUE(ScreenPanelsContainer::DummyMsgBoxArgs()->titleText.empty());
}

}  // namespace
