/*
 * Generates string constants for menu states, panels and message boxes from two name lists. Each
 * list macro takes another macro as X and applies it to its entries, and the constant macro makes
 * each entry a constant holding its own spelling. Names whose text differs from their identifier
 * are written out by hand after the expansion. ScreenManagerInitState compares saved box names
 * with these constants, so spelling and case count.
 */
#pragma once

#include <string_view>

#include "ui/messagebox/MessageBoxArgs.h"

// The names of states, panels and boxes whose value is their own name.
#define UI_SCREEN_PANEL_NAMES(X)                                                                   \
    X(GameMenu)                                                                                    \
    X(MainMenu)                                                                                    \
    X(GachaBoxMenu) X(SessionPanel) X(LevelPanel) X(ArenaMenu) X(EquipmentMenu)                    \
        X(SearchBattleMenu) X(LuckyPlate) X(RankPanel) X(MailPanel) X(PlayLevelPanel) X(ShopPanel) \
            X(DailyRewardPanel) X(ToastViewModelPanel) X(GachaBoxMessageBox) X(SettingPanel)       \
                X(RewardMessageBox) X(LuckyPackageMessageBox) X(RoleHeadIconBox)                   \
                    X(SelectedMessageBox) X(DetailMessageBox) X(SessionDetailMessageBox)           \
                        X(EquipmentUpgradeMessageBox) X(MainMenuTutorialPanel) X(TipsMessageBox)   \
                            X(LoadingViewModelPanel) X(ExitGameMesaageBox) X(AllSuccessMesaageBox) \
                                X(NewVegtableMessageBox) X(UpdateMessageBox)                       \
                                    X(RatePanelMessageBox) X(TouristMessageBox)                    \
                                        X(UnlockCheckMessageBox) X(DailyDoubleRewardViewModel)

// LevelPanel, SettingPanel and LoadingViewModelPanel stand in both lists without a clash, because
// each list expands inside its own struct. A name repeated within one list would declare the same
// member twice and not compile.
#define UI_MAIN_MENU_STATE_NAMES(X)                                                               \
    X(MainMenuPanel)                                                                              \
    X(LevelPanel)                                                                                 \
    X(AvatarPanel) X(RevivePanel) X(StatisticsPanel) X(InGamePanel) X(EmptyPanel) X(SettingPanel) \
        X(SettingMessagebox) X(LevelBeginMessagebox) X(ShopMessagebox) X(PreviewMessagebox)       \
            X(GachaboxMessagebox) X(ExitMessagebox) X(AdsGachaboxMessagebox)                      \
                X(LadderRewardMessagebox) X(LadderMessagebox) X(LoadingViewModelPanel)

// The # makes a literal of the identifier: X(GameMenu) gives the constant GameMenu with the text
// "GameMenu", so renaming an entry changes its text as well. The semicolon is part of the macro,
// which is why the lists need no separators.
#define UI_NAME_CONSTANT(Name) static constexpr std::string_view Name = #Name;

namespace ui {

// The constant names of the menu's states, panels and boxes, and the one shared empty set
// of box arguments.
struct ScreenPanelsContainer {
    UI_SCREEN_PANEL_NAMES(UI_NAME_CONSTANT)
    static constexpr std::string_view LevelSuccessMessageBox = "LevelSuccessMesaageBox";

    // Made on first use and shared (the toast box's arguments).
    static const MessageBoxArgsPtr& DummyMsgBoxArgs();
};

// A second set of names.
struct MainMenuStateName {
    // GachaboxMessagebox here and GachaBoxMessageBox in ScreenPanelsContainer differ in case and
    // are different strings.
    UI_MAIN_MENU_STATE_NAMES(UI_NAME_CONSTANT)
    static constexpr std::string_view MaskMessageBox = "MaskMessagebox";
    // The identifier ends in MessageBox and the text in Messagebox, so the list macro could not
    // produce it.
    static constexpr std::string_view DailyRewardMessageBox = "DailyRewardMessagebox";
    static constexpr std::string_view DailyMissionMessageBox = "DailyMissionMessagebox";
};

}  // namespace ui
