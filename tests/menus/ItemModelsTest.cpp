#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MirrorFixture.h"
#include "menus/level/LevelChapterModel.h"
#include "menus/level/LevelItemModel.h"
#include "menus/models/DailyMissionsItemModel.h"
#include "menus/models/RewardItemModel.h"

namespace {

using data::ItemType;
using data::MissionState;
using engine::LogType;
using menus::AvatarMissionItemModel;
using menus::DailyMissionsItemModel;
using menus::RewardItemModel;

std::shared_ptr<data::MissionMessage> Mission(int32_t id, int32_t value, MissionState state) {
    auto mission = std::make_shared<data::MissionMessage>();
    mission->SetMissionID(id);
    mission->SetCurrentValue(value);
    mission->SetState(state);
    return mission;
}

class ItemModelsTest : public menustest::MirrorFixture {};

TEST_F(ItemModelsTest, RewardsTakeTheirLooksFromEachTable) {
    struct Case {
        ItemType type;
        std::string id, icon, name, desc;
    };
    const auto gold = Tables().GetCurrencyItemData("gold_1");
    const auto skin = Tables().GetCharacterItemData("1002");
    const auto shard = Tables().GetFragmentItemData("frag_train_jade");
    const auto pack = Tables().GetPackageItemData("pkg_remove_ads");
    for (const Case& c :
         {Case{ItemType::Currency, "gold_1", gold->IconName, gold->Name, gold->Description},
          Case{ItemType::Character, "1002", skin->IconName, skin->Name, ""},
          Case{ItemType::Fragment, "frag_train_jade", shard->IconName, shard->Name,
               shard->Description},
          Case{ItemType::Package, "pkg_remove_ads", pack->IconName, pack->Name,
               pack->Description}}) {
        RewardItemModel model;
        model.SetRewardItemInfo(c.type, c.id, 50);
        EXPECT_EQ(model.IconName(), c.icon) << c.id;
        EXPECT_EQ(model.ItemIcon(), c.icon) << c.id;
        EXPECT_EQ(model.Name(), c.name) << c.id;
        EXPECT_EQ(model.Desc(), c.desc) << c.id;
        EXPECT_EQ(model.Count(), 50);
        EXPECT_TRUE(model.IsShowCount());
        EXPECT_EQ(model.CollectCount(), "50");
        EXPECT_NE(model.ShowRewardDetailCommand(), nullptr);
    }
}

TEST_F(ItemModelsTest, RewardCountsUnknownTypesMissingRowsAndBonuses) {
    RewardItemModel fresh;
    menustest::NotifyRecorder notes(fresh);
    fresh.SetCount(0);
    EXPECT_TRUE(notes.names.empty());
    EXPECT_FALSE(fresh.IsShowCount());

    RewardItemModel advert("icon_ad", 2);
    advert.SetRewardItemInfo(ItemType::Advertisement, "ad_1", 7);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Invalid ItemType."));
    EXPECT_EQ(advert.ItemType(), ItemType::Advertisement);
    EXPECT_EQ(advert.ItemID(), "ad_1");
    EXPECT_EQ(advert.Count(), 2);  // nothing more changes

    // A currency row the tables lost: the icon stays, type, id and count are stored.
    RewardItemModel lost("icon_kept", 1);
    lost.SetRewardItemInfo(ItemType::Currency, "no_such_row", 9);
    EXPECT_EQ(lost.IconName(), "icon_kept");
    EXPECT_EQ(lost.ItemID(), "no_such_row");
    EXPECT_EQ(lost.Count(), 9);

    RewardItemModel bonus;
    bonus.SetRewardItemInfo(ItemType::Currency, "gold_pack_medium", 1);
    bonus.RewardItemIdentify();
    EXPECT_EQ(bonus.Count(), 5500);
    bonus.SetName("Gold");
    bonus.SetCount(3);
    EXPECT_EQ(bonus.FormatNameCount(), "Goldx3");
    EXPECT_EQ(bonus.OwnItemCount(), 0);  // gold counts nothing
}

TEST_F(ItemModelsTest, DailyMissionProgressTextsAndOrder) {
    DailyMissionsItemModel fresh(Mission(103, 0, MissionState::Uncompleted));  // target 5
    EXPECT_FLOAT_EQ(fresh.Progress(), 0.001f);
    EXPECT_EQ(fresh.CurrentProgressFormatDesc(), "0/5");
    ASSERT_GT(fresh.AwardList()->Count(), 0);
    EXPECT_EQ(fresh.RewardIconName(), (*fresh.AwardList())[0]->IconName());

    auto entry = Mission(103, 6, MissionState::Completed);
    DailyMissionsItemModel beyond(entry);
    EXPECT_EQ(beyond.CurrentProgressFormatDesc(), "5/5");
    EXPECT_FLOAT_EQ(beyond.Progress(), 1.2f);
    menustest::NotifyRecorder notes(beyond);
    entry->SetState(MissionState::Claimed);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"IsDone", "IsGetAward"}));
    EXPECT_TRUE(beyond.IsGetAward());

    // A mission the tables do not know: empty texts, no rewards, no division by zero.
    DailyMissionsItemModel unknown(Mission(999, 4, MissionState::Uncompleted));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "mission 999"));
    EXPECT_EQ(unknown.ItemDesc(), "");
    EXPECT_EQ(unknown.AwardList()->Count(), 0);
    EXPECT_FLOAT_EQ(unknown.Progress(), 0.0f);

    std::vector<std::shared_ptr<DailyMissionsItemModel>> list{
        std::make_shared<DailyMissionsItemModel>(Mission(101, 1, MissionState::Claimed)),
        std::make_shared<DailyMissionsItemModel>(Mission(102, 0, MissionState::Uncompleted)),
        std::make_shared<DailyMissionsItemModel>(Mission(201, 1, MissionState::Completed))};
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    EXPECT_EQ(list[0]->NestMissionMsg()->MissionID(), 201);
    EXPECT_EQ(list[1]->NestMissionMsg()->MissionID(), 102);
    EXPECT_EQ(list[2]->NestMissionMsg()->MissionID(), 101);
}

TEST_F(ItemModelsTest, AvatarMissionShowsTheLastDigitAndTheWholeProgress) {
    auto entry = Mission(504, 13, MissionState::Uncompleted);  // target 5, shown 5
    AvatarMissionItemModel model(entry);
    EXPECT_EQ(model.ItemCurrentValue(), 3);
    EXPECT_EQ(model.CurrentProgressFormatDesc(), "3/5");
    EXPECT_FLOAT_EQ(model.Progress(), 2.6f);
    menustest::NotifyRecorder notes(model);
    entry->SetState(MissionState::Completed);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"IsDone", "CanClaim"}));
    EXPECT_EQ(model.CurrentProgressFormatDesc(), "5/5");
    EXPECT_TRUE(model.CanClaim());
}

TEST_F(ItemModelsTest, ModelsDroppedBeforeTheirEntriesAreNotCalled) {
    auto entry = Mission(103, 0, MissionState::Uncompleted);
    auto level = std::make_shared<data::LevelState>();
    {
        DailyMissionsItemModel daily(entry);
        AvatarMissionItemModel avatar(entry);
        menus::LevelItemModel node(Tables().GetLevelData(101));
        node.SetStateMsg(level);
    }
    entry->SetCurrentValue(2);  // under AddressSanitizer: no freed model is reached
    entry->SetState(MissionState::Completed);
    level->SetUnlockState(data::LevelUnlockState::Finish);
    EXPECT_EQ(entry->CurrentValue(), 2);
}

TEST_F(ItemModelsTest, ChaptersUnlockTheFirstLevelAndShowLocksOfNewAndLockedLevels) {
    const auto& chapters = States().LevelChapterDic();
    EXPECT_TRUE(chapters.at(101)->IsUnlock());  // before any state
    EXPECT_TRUE(chapters.at(101)->ShowLockIcon());
    EXPECT_FALSE(chapters.at(102)->IsUnlock());
    PushAll();  // chapter 101: unlocked and new
    EXPECT_TRUE(chapters.at(101)->IsNew());
    EXPECT_TRUE(chapters.at(101)->ShowLockIcon());
    server_->StateDoc()->ModifyLevelState(101, false, true, 2);
    server_->GetStateData();
    EXPECT_FALSE(chapters.at(101)->ShowLockIcon());  // changed in place: read on demand
    EXPECT_EQ(chapters.at(101)->BestStarNumber(), 2);

    // A locked level's command does nothing (no box closes, no log).
    const auto logged = log_.Entries().size();
    chapters.at(102)->SelectCommand()->Execute();
    EXPECT_EQ(log_.Entries().size(), logged);

    const auto& nodes = States().LevelNodeDic();
    std::vector<bool> white;
    for (int32_t id = 101; id <= 105; ++id)
        white.push_back(nodes.at(id)->IsWhiteBg());
    EXPECT_EQ(white, (std::vector<bool>{true, false, true, false, true}));
}

}  // namespace
