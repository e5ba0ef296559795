#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonError.h"
#include "core/TimeUtility.h"
#include "data/config/ConfigContainers.h"
#include "data/config/ConfigTablePaths.h"
#include "data/config/ConfigTestSupport.h"
#include "data/config/DataManager.h"
#include "data/document/NewUserData.h"
#include "data/message/InventoryMessage.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessage.h"
#include "engine/system/Paths.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using core::DateTime;
using core::DateTimeKind;
using data::NewUserData;

constexpr const char* ThreeFreeGoldRewards = R"({"freeItems": [], "dayLoginRewards": [],
    "freeGoldRewards": [{"id": "hourly", "cd": 14400}, {"id": "video", "cd": 1800, "ad": true},
                        {"id": "diamond", "cd": 3600, "Currency": "Diamond"}]})";

constexpr const char* SmallNewUserTable = R"({
    "player": {"Gold": 100, "SelectedCharacter": "1001", "SelectedWeapon": "2001"},
    "inventory": {"CharacterItems": {"1001": {"ItemID": "1001"}, "2001": {"ItemID": "2001"}}},
    "state": {"LevelChapterStates": {"101": {"LevelChapterID": 101, "IsUnlock": true}}},
    "version": {"saveVersion": "1.0.1"}})";

class NewUserDataTest : public configtest::ConfigFixture {
protected:
    void TearDown() override {
        core::TimeUtility::ResetClock();
        ConfigFixture::TearDown();
    }

    void SetClock(DateTime now) {
        core::TimeUtility::SetClockForTests([now] { return now; });
    }
};

TEST_F(NewUserDataTest, InitDataDatesEveryFreeGoldTimerTodayAtSix) {
    WriteTable("Common/GachaBoxTypeData", ThreeFreeGoldRewards);
    WriteTable("Local/NewUserData", SmallNewUserTable);
    const struct {
        const char* when;
        DateTime now;
    } cases[] = {{"before six", DateTime(2024, 5, 10, 3, 15, 0, DateTimeKind::Local)},
                 {"after six", DateTime(2024, 5, 10, 21, 40, 0, DateTimeKind::Local)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        SetClock(c.now);
        const std::shared_ptr<NewUserData> table = NewUserData::Load();
        ASSERT_NE(table, nullptr);
        table->InitData();

        const auto& timers = *table->state->FreeGlodRewardItems();
        EXPECT_EQ(std::vector<std::string>(timers.Keys().begin(), timers.Keys().end()),
                  (std::vector<std::string>{"hourly", "video", "diamond"}));
        for (const auto& [id, timer] : timers) {
            EXPECT_EQ(timer->Id(), core::OptionalString(id));
            EXPECT_EQ(timer->LastFetchDate(), DateTime(2024, 5, 10, 6, 0, 0, DateTimeKind::Local));
            EXPECT_EQ(timer->LastFetchDate().Kind(), DateTimeKind::Local);
        }
        EXPECT_EQ(table->player->RegistDate(), c.now);
    }
}

TEST_F(NewUserDataTest, EveryLoadIsAFreshCopyOfTheCachedTable) {
    WriteTable("Common/GachaBoxTypeData", ThreeFreeGoldRewards);
    WriteTable("Local/NewUserData", SmallNewUserTable);
    const std::shared_ptr<NewUserData> first = NewUserData::Load();
    first->InitData();
    first->player->SetGold(1);
    const std::shared_ptr<NewUserData> second = NewUserData::Load();
    EXPECT_NE(second->player, first->player);
    EXPECT_EQ(second->player->Gold(), 100);
    EXPECT_EQ(second->state->FreeGlodRewardItems()->Count(), 0);
    EXPECT_NO_THROW(second->InitData()) << "a second new game in one run sets up again";
}

TEST_F(NewUserDataTest, NewGameFirstPushesCarryTheTimersAndTheRegistrationDate) {
    WriteTable("Common/GachaBoxTypeData", ThreeFreeGoldRewards);
    WriteTable("Local/NewUserData", SmallNewUserTable);
    const DateTime now(2024, 5, 10, 9, 0, 0, DateTimeKind::Local);
    SetClock(now);
    const std::shared_ptr<NewUserData> table = NewUserData::Load();
    table->InitData();

    data::StateMessage state;
    state.Deserialize(*table->state->GetMessageBuffer());
    EXPECT_EQ(state.FreeGlodRewardItems()->Count(), 3);
    EXPECT_TRUE(state.LevelChapterStates()->At(101)->IsUnlock());
    data::PlayerMessage player;
    player.Deserialize(*table->player->GetMessageBuffer());
    EXPECT_EQ(player.RegistDate(), now);
    data::InventoryMessage inventory;
    inventory.Deserialize(*table->inventory->GetMessageBuffer());
    EXPECT_EQ(inventory.CharacterItems()->Count(), 2);
}

TEST_F(NewUserDataTest, ARewardIdTheStateAlreadyHoldsStopsTheSetUp) {
    WriteTable("Common/GachaBoxTypeData", ThreeFreeGoldRewards);
    WriteTable("Local/NewUserData", R"({"player": {}, "inventory": {}, "version": {},
        "state": {"FreeGlodRewardItems": {"video": {"Id": "video"}}}})");
    EXPECT_THROW(NewUserData::Load()->InitData(), std::invalid_argument);
}

TEST_F(NewUserDataTest, ATableWithoutAllFourDocumentsDoesNotLoad) {
    WriteTable("Local/NewUserData", R"({"player": {}, "inventory": {}, "state": {}})");
    try {
        NewUserData::Load();
        ADD_FAILURE() << "loaded without a version";
    } catch (const core::JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("version"), std::string::npos) << e.what();
    }
    EXPECT_THROW(NewUserData::Load(), core::JsonError) << "no half-read table was cached";
}

TEST_F(NewUserDataTest, WithoutTheBoxTableTheNewPlayerStartsWithoutTimers) {
    WriteTable("Local/NewUserData", SmallNewUserTable);
    const std::shared_ptr<NewUserData> table = NewUserData::Load();
    table->InitData();
    EXPECT_EQ(table->state->FreeGlodRewardItems()->Count(), 0);
    EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "has no free-gold rewards"));
    EXPECT_THROW(NewUserData{}.InitData(), std::logic_error);
}

// The repository's assets folder.
fs::path ShippedAssetsFolder() {
    return testsupport::ShippedAssetsDir();
}

TEST_F(NewUserDataTest, ShippedTableStartsAPlayerWhoOwnsWhatHeSelects) {
    const fs::path assets = ShippedAssetsFolder();
    ASSERT_FALSE(assets.empty()) << "no shipped NewUserData above "
                                 << engine::Paths::ExecutableDir();
    engine::Paths::SetAssetsPath(assets);

    const std::shared_ptr<NewUserData> table = NewUserData::Load();
    ASSERT_NE(table, nullptr);
    ASSERT_NO_THROW(table->InitData());
    const data::Player& player = *table->player;
    const data::Inventory& inventory = *table->inventory;
    EXPECT_GT(player.Gold(), 0);
    EXPECT_EQ(table->version->saveVersion, core::OptionalString(data::Version::CurrentVersion));

    const auto characters = data::DataManager::Instance().Load<data::CharacterItemContainer>(
        data::ConfigTablePaths::CharacterItems);
    ASSERT_NE(characters, nullptr);
    const struct {
        const core::OptionalString& selected;
        data::CharacterType type;
    } selections[] = {{player.SelectedCharacter(), data::CharacterType::Skin},
                      {player.SelectedWeapon(), data::CharacterType::Weapon}};
    for (const auto& selection : selections) {
        const std::string& id = selection.selected.Value();
        EXPECT_NE(inventory.GetCharacterItem(id), nullptr) << id << " is selected but not owned";
        bool inTable = false;
        for (const data::CharacterItemData& row : *characters->Skin)
            inTable = inTable || (row.itemID == id && row.type == selection.type);
        EXPECT_TRUE(inTable) << id << " is no " << engine::EnumToString(selection.type)
                             << " of the character table";
    }
    for (const auto& [id, item] : *inventory.CharacterItems())
        EXPECT_EQ(item->ItemID(), core::OptionalString(id));

    // The first level, the one BestScore names, is listed and unlocked.
    const auto levels =
        data::DataManager::Instance().Load<data::LevelContainer>(data::ConfigTablePaths::Level);
    ASSERT_NE(levels, nullptr);
    int32_t firstLevelID = 0;
    for (const auto& row : *levels->LevelList)
        if (row.LevelIndex == player.BestScore())
            firstLevelID = row.LevelID;
    EXPECT_EQ(firstLevelID, 101);
    const auto level = table->state->GetLevelState(firstLevelID);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsUnlock());
    EXPECT_EQ(table->state->UnlockedLevelChapters(), 0);
    EXPECT_FALSE(log_.Contains(engine::LogType::Warning, ""));
}

}  // namespace
