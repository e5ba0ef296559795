#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MirrorFixture.h"
#include "core/TimeService.h"
#include "data/config/Payment.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "menus/models/RoleItemModel.h"
#include "platform/PlatformHooks.h"
#include "ui/toast/ToastController.h"

namespace {

using engine::LogType;
using menus::PlayerCharacter;

class PlayerCharacterTest : public menustest::MirrorFixture {};

TEST_F(PlayerCharacterTest, TheFirstPushNotifiesTheProfileAnimatesDiamondsAndLaterRemoveAd) {
    engine::GameObject::Create("Toasts").AddComponent<ui::ToastController>();
    SetWallet(500, 120);
    menustest::NotifyRecorder profile(Profile());
    int equipedRefreshes = 0;
    for (const auto& item : Bag().RoleItemList())
        item->AddPropertyChanged(
            binding::PropertyChangedHandler([&](core::Reflected*, binding::PropertyName name) {
                equipedRefreshes += name.Text() == "IsEquiped";
            }));
    server_->GetPlayerData();

    for (const char* name :
         {"PlayerName", "Gold", "BestScore", "SigninWeek", "PlayerLevel", "VegtableProgress"})
        EXPECT_EQ(profile.Count(name), 1) << name;
    EXPECT_EQ(equipedRefreshes, static_cast<int>(Bag().RoleItemList().size()));
    EXPECT_EQ(Profile().PlayerName(), "Player");
    EXPECT_EQ(Profile().Gold(), 500);
    EXPECT_EQ(Profile().Diamond(), 0);  // animated from 0
    EXPECT_EQ(profile.Count("RemoveAd"), 0);

    Frame(0.2);
    const auto& toasts = ui::ToastController::Instance()->ItemList();
    ASSERT_EQ(toasts->Count(), 1);
    EXPECT_EQ((*toasts)[0]->ItemText(), data::Localization::Instance().Get(43).Value());
    Frame(0.2);
    EXPECT_GT(Profile().Diamond(), 0);
    EXPECT_LT(Profile().Diamond(), 120);
    EXPECT_EQ(profile.Count("RemoveAd"), 1);  // 300 ms after the push
    Frames(10);
    EXPECT_EQ(Profile().Diamond(), 120);
    EXPECT_FALSE(Profile().RemoveAd());
}

TEST_F(PlayerCharacterTest, TwoDiamondChangesWithinASecondEndOnTheSecond) {
    PushAll();
    server_->PlayerDoc()->SetDiamond(1000);
    server_->GetPlayerData();
    Frames(4);
    server_->PlayerDoc()->SetDiamond(300);
    server_->GetPlayerData();
    Frames(20);
    EXPECT_EQ(Profile().Diamond(), 300);
}

TEST_F(PlayerCharacterTest, CanAffordLagsTheAnimationAndEnoughGoldNeedsAnUnownedPaidItem) {
    PushAll();
    Frames(12);
    server_->PlayerDoc()->SetDiamond(899);
    server_->GetPlayerData();
    EXPECT_FALSE(Profile().IsEnoughGold());
    const data::Payment price{data::CurrencyType::Diamond, 899};
    EXPECT_FALSE(PlayerCharacter::CanAffordCurrency(price));  // still shown as 0
    Frames(12);
    EXPECT_TRUE(PlayerCharacter::CanAffordCurrency(price));
    EXPECT_TRUE(PlayerCharacter::CanAffordCurrency({data::CurrencyType::Gold, 500}));
    EXPECT_FALSE(PlayerCharacter::CanAffordCurrency({data::CurrencyType::Gold, 501}));
    EXPECT_TRUE(PlayerCharacter::CanAffordCurrency({data::CurrencyType::CNY, 100000}));

    server_->PlayerDoc()->SetDiamond(900);
    server_->GetPlayerData();
    EXPECT_TRUE(Profile().IsEnoughGold());  // 1002 and others are paid and not owned

    // Every paid skin owned: nothing left to point at.
    for (const auto& item : Bag().RoleItemList())
        if (item->UnlockType() == data::CharacterUnlockType::Payment && !item->IsOwn())
            server_->InventoryDoc()->AddCharacter(*item->CharacterData());
    server_->GetInventoryData();
    server_->PlayerDoc()->SetDiamond(950);
    server_->GetPlayerData();
    EXPECT_FALSE(Profile().IsEnoughGold());
}

TEST_F(PlayerCharacterTest, IconExperienceAndSignDaysAloneNotifyNothing) {
    PushAll();
    Frames(12);
    menustest::NotifyRecorder profile(Profile());
    server_->PlayerDoc()->SetUserIcon("icon_player_lv2");
    server_->PlayerDoc()->SetEmpirical(3);
    server_->PlayerDoc()->SetSignDays(2);
    server_->GetPlayerData();
    Frames(5);
    EXPECT_EQ(profile.names, std::vector<std::string>{});
    EXPECT_EQ(Profile().PlayerIcon().Value(), "icon_player_lv2");
}

TEST_F(PlayerCharacterTest, ExperienceProgressIconNameSymbolsAndColours) {
    PushAll();
    EXPECT_FLOAT_EQ(Profile().EmpiricalProgress(), 0.01f);  // level 0, no experience
    EXPECT_EQ(Profile().PlayerIconName(), Tables().GetPlayerLevelData(0)->IconName);
    server_->PlayerDoc()->SetPlayerLevel(30);  // the last level's requirement is negative
    server_->GetPlayerData();
    EXPECT_FLOAT_EQ(Profile().EmpiricalProgress(), 1.0f);
    server_->PlayerDoc()->SetPlayerLevel(99);  // no row: a full bar, no icon
    server_->GetPlayerData();
    EXPECT_FLOAT_EQ(Profile().EmpiricalProgress(), 1.0f);
    EXPECT_EQ(Profile().PlayerIconName(), "");

    data::Localization::Instance().SetLanguage(data::Language::CHS);
    EXPECT_EQ(PlayerCharacter::GetLocalizedCurrencySymbol(), "\xEF\xBF\xA5");
    data::Localization::Instance().SetLanguage(data::Language::ENU);
    EXPECT_EQ(PlayerCharacter::GetLocalizedCurrencySymbol(), "$");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(data::CurrencyType::CNY), "Icon_hun");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(data::CurrencyType::Diamond),
              "Icon_Zuanshi");
    EXPECT_EQ(PlayerCharacter::ConvertCurrenyTypeToIconName(data::CurrencyType::Gold),
              "Icon_jinbi");
    const engine::Color red = PlayerCharacter::HexToColor("FF000080");
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 128.0f / 255.0f);
}

TEST_F(PlayerCharacterTest, RegisterStateSubscribesOnceAndFollowsTheUnlockedCounter) {
    PushAll();
    menustest::NotifyRecorder profile(Profile());
    Profile().RegisterState();
    Profile().RegisterState();  // a second menu start
    server_->StateDoc()->SetUnlockedLevelChapters(4);
    server_->GetStateData();
    EXPECT_EQ(profile.Count("CueSuccessLevel"), 1);
    EXPECT_EQ(Profile().CueSuccessLevel(), 4);
    EXPECT_EQ(Profile().NextLevel(), 5);
}

TEST_F(PlayerCharacterTest, WithoutATimeServiceRemoveAdIsNotifiedAtOnceWithAWarning) {
    for (auto* service : engine::FindObjectsOfType<core::TimeService>(true))
        engine::Lifecycle::DestroyImmediate(service->GetGameObject());
    menustest::NotifyRecorder profile(Profile());
    server_->GetPlayerData();
    EXPECT_EQ(profile.Count("RemoveAd"), 1);
    EXPECT_GE(log_.Count(LogType::Warning), 1u);
}

TEST_F(PlayerCharacterTest, TheHooksReadTheMirrorAndAClearedMirrorPutsTheDefaultsBack) {
    EXPECT_FALSE(match::TrainManager::CurrentProfile().has_value());  // nothing pushed yet
    PushAll();
    EXPECT_FALSE(platform::PlatformHooks::RemoveAd());
    const auto profile = match::TrainManager::CurrentProfile();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->name, "Player");
    EXPECT_EQ(profile->SelectedCharacter, "1001");
    EXPECT_EQ(profile->SelectedWeapon, "2001");
    menus::ClearClientMirrors();
    EXPECT_FALSE(match::TrainManager::CurrentProfile().has_value());
    EXPECT_FALSE(match::TrainManager::NextLevelIndex().has_value());
}

}  // namespace
