#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonError.h"
#include "core/JsonExtension.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"
#include "data/message/MessageTestSupport.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::OptionalString;
using data::Inventory;
using data::Player;
using data::State;

// The text the save storage writes: compact, enumerations by name.
template <class T>
std::string SaveText(const T& document) {
    return core::JsonExtension::ToJson(document, core::JsonFormatting::None,
                                       {core::JsonConverter::StringEnum});
}

template <class T>
T Reload(const T& document) {
    return core::JsonExtension::FromJson<T>(SaveText(document));
}

std::vector<std::string> KeysOf(const core::JsonNode& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::vector<uint8_t> FirstPush(Player& player) {
    return messagetest::Written(*player.GetMessageBuffer());
}

const DateTime LocalDate(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
const DateTime UtcDate(2024, 7, 2, 8, 30, 15, 250, DateTimeKind::Utc);
const DateTime PlainDate(2024, 7, 3, 0, 0, 0, DateTimeKind::Unspecified);

Player SamplePlayer() {
    Player player;
    player.SetLastLogin(LocalDate);
    player.SetUserID("id-1");
    player.SetUsername("");  // empty, not absent; UserIcon stays absent
    player.SetGold(123456789012);
    player.SetDiamond(42);
    player.SetRegistDate(UtcDate);
    player.SetFreeGachaBoxDate(PlainDate);
    player.SetSelectedCharacter("1001");
    player.SetFreeReviveFlag(true);
    player.SetBestScore(3);
    player.PaymentState()->SetPackageFlag(data::PackageCategoryFlag::ExemptAD);
    player.SetLocalPlayerRank(std::make_shared<data::RankItemData>("icon", "Ann", 2, 900, true));
    return player;
}

TEST(PlayerSaveForm, MembersStandInTheirOrderWithEnumerationsByName) {
    const core::JsonNode saved = core::JsonExtension::FromJson(SaveText(SamplePlayer()));
    EXPECT_EQ(KeysOf(saved), (std::vector<std::string>{"LastLogin",
                                                       "UserID",
                                                       "Username",
                                                       "UserIcon",
                                                       "Gold",
                                                       "Diamond",
                                                       "PlayerLevel",
                                                       "Empirical",
                                                       "RegistDate",
                                                       "FreeGachaBoxIndex",
                                                       "FreeGachaBoxDate",
                                                       "LuckyPlateDate",
                                                       "ClaimPlayerLevelFlag",
                                                       "SelectedCharacter",
                                                       "SelectedWeapon",
                                                       "LastSignTime",
                                                       "SignDays",
                                                       "FreeReviveFlag",
                                                       "ResetData",
                                                       "BestScore",
                                                       "PaymentState",
                                                       "LocalPlayerRank"}));
    EXPECT_EQ(saved["PaymentState"].dump(), R"({"PackageFlag":"ExemptAD"})");
    EXPECT_EQ(saved["LocalPlayerRank"].dump(),
              R"({"Icon":"icon","Name":"Ann","Rank":2,"Gold":900,"IsLocalPlayer":true})");
    EXPECT_TRUE(saved["UserIcon"].is_null());
    EXPECT_EQ(saved["Username"], "");
    EXPECT_EQ(saved["RegistDate"], "2024-07-02T08:30:15.25Z");
    EXPECT_EQ(saved["FreeGachaBoxDate"], "2024-07-03T00:00:00");
}

TEST(PlayerSaveForm, ReloadedPlayerEqualsTheOriginalAndPushesCompletely) {
    Player original = SamplePlayer();
    Player loaded = Reload(original);
    EXPECT_EQ(SaveText(loaded), SaveText(original));

    const struct {
        const char* name;
        DateTime saved;
        DateTime read;
    } dates[] = {{"LastLogin", original.LastLogin(), loaded.LastLogin()},
                 {"RegistDate", original.RegistDate(), loaded.RegistDate()},
                 {"FreeGachaBoxDate", original.FreeGachaBoxDate(), loaded.FreeGachaBoxDate()}};
    for (const auto& date : dates) {
        EXPECT_EQ(date.read.Ticks(), date.saved.Ticks()) << date.name;
        EXPECT_EQ(date.read.Kind(), date.saved.Kind()) << date.name;
    }
    EXPECT_TRUE(loaded.UserIcon().IsNone());
    EXPECT_EQ(loaded.Username(), OptionalString(""));
    EXPECT_EQ(loaded.Gold(), 123456789012);
    EXPECT_EQ(loaded.PaymentState()->PackageFlag(), data::PackageCategoryFlag::ExemptAD);

    EXPECT_EQ(loaded.Message()->DirtyFlags(), -1);
    EXPECT_EQ(FirstPush(loaded), FirstPush(original));
}

TEST(PlayerSaveForm, KeysMatchWithoutCaseAndMissingMembersKeepTheirValues) {
    const Player player =
        core::JsonExtension::FromJson<Player>(R"({"gold": 9, "selectedweapon": "2001"})");
    EXPECT_EQ(player.Gold(), 9);
    EXPECT_EQ(player.SelectedWeapon(), OptionalString("2001"));
    EXPECT_TRUE(player.Username().IsNone());
    EXPECT_NE(player.LocalPlayerRank(), nullptr);
}

TEST(DocumentSaveForm, BadValuesAreErrorsNamingThePlace) {
    const struct {
        const char* text;
        const char* place;
    } cases[] = {
        {R"({"Gold": "lots"})", "Gold"},
        {R"({"RegistDate": "yesterday"})", "RegistDate"},
        {R"({"PaymentState": {"PackageFlag": "Everything"}})", "PackageFlag"},
        {R"([1, 2])", "(root)"},
    };
    for (const auto& c : cases) {
        try {
            core::JsonExtension::FromJson<Player>(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const core::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(core::JsonExtension::FromJson<State>(R"({"LevelStates": {"abc": {}}})"),
                 core::JsonError);
}

TEST(StateSaveForm, ReloadedStateEqualsTheOriginalAndItsFirstPushAddsEveryRecord) {
    State state;
    state.SetTutorialState(3);
    state.SetTutorialFlag(0x80000001u);
    state.SetUnlockedLevelChapters(2);
    state.ModifyLevelState(101, false, true, 3);
    state.ModifyLevelState(102, true, true, 0);
    auto mission = std::make_shared<data::MissionMessage>();
    mission->SetMissionID(7);
    mission->SetState(data::MissionState::Claimed);
    state.DailyMissions()->Add(7, mission);
    auto ad = std::make_shared<data::AdvertisementItemState>();
    ad->SetItemID("ad_gold");
    ad->SetStartTime(LocalDate);
    ad->SetItemState(data::AdsItemSate::CountDownComplete);
    state.AdItemStates()->Add("ad_gold", ad);
    state.AddFreeGoldReward("free_gold", UtcDate);
    state.RankDataItems()->Add(1, std::make_shared<data::RankItemData>("i", "Bo", 1, 10, false));

    const std::string text = SaveText(state);
    const core::JsonNode saved = core::JsonExtension::FromJson(text);
    EXPECT_EQ(KeysOf(saved), (std::vector<std::string>{
                                 "TutorialState", "TutorialFlag", "LevelChapterStates",
                                 "LevelStates", "AvatarMissions", "AdItemStates", "DailyMissions",
                                 "AchievementMissions", "PlayerLevelMissions", "GachaWeightItems",
                                 "BattleGachaBoxItems", "FreeGlodRewardItems", "RankDataItems",
                                 "UnlockedLevelChapters", "ChallengeLevelChapters"}));
    EXPECT_EQ(saved["DailyMissions"].dump(),
              R"({"7":{"MissionID":7,"CurrentValue":0,"State":"Claimed"}})");
    EXPECT_EQ(KeysOf(saved["LevelChapterStates"]), (std::vector<std::string>{"101", "102"}));

    State loaded = core::JsonExtension::FromJson<State>(text);
    EXPECT_EQ(SaveText(loaded), text);
    EXPECT_EQ(loaded.TutorialFlag(), 0x80000001u);
    const DateTime start = loaded.AdItemStates()->At("ad_gold")->StartTime();
    EXPECT_EQ(start.Ticks(), LocalDate.Ticks());
    EXPECT_EQ(start.Kind(), DateTimeKind::Local);
    EXPECT_EQ(messagetest::Written(*loaded.GetMessageBuffer()),
              messagetest::Written(*state.GetMessageBuffer()))
        << "both are first pushes: every record added";
}

TEST(StateSaveForm, ANullRecordReadsAsANewRecord) {
    const State state = core::JsonExtension::FromJson<State>(
        R"({"LevelStates": {"5": null}, "RankDataItems": null})");
    ASSERT_TRUE(state.LevelStates()->ContainsKey(5));
    EXPECT_NE(state.LevelStates()->At(5), nullptr);
    EXPECT_EQ(state.RankDataItems()->Count(), 0);
}

TEST(InventorySaveForm, OwnedCharactersRoundTripByItemId) {
    Inventory inventory;
    auto item = std::make_shared<data::CharacterItem>();
    item->SetItemID("1001");
    inventory.CharacterItems()->Add("1001", item);
    const std::string text = SaveText(inventory);
    EXPECT_EQ(text, R"({"CharacterItems":{"1001":{"ItemID":"1001","IsNewFlag":false}}})");
    Inventory loaded = core::JsonExtension::FromJson<Inventory>(text);
    ASSERT_NE(loaded.GetCharacterItem("1001"), nullptr);
    EXPECT_EQ(messagetest::Written(*loaded.GetMessageBuffer()),
              messagetest::Written(*inventory.GetMessageBuffer()));
}

TEST(VersionSaveForm, OneMemberThatMayBeAbsent) {
    EXPECT_EQ(SaveText(data::Version{}), R"({"saveVersion":null})");
    const data::Version version{OptionalString(data::Version::CurrentVersion)};
    EXPECT_EQ(SaveText(version), R"({"saveVersion":"1.0.1"})");
    EXPECT_EQ(Reload(version), version);
    EXPECT_TRUE(Reload(data::Version{}).saveVersion.IsNone());
}

}  // namespace
