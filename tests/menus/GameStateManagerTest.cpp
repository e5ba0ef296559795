#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MirrorFixture.h"
#include "menus/level/LevelChapterModel.h"
#include "menus/level/LevelItemModel.h"
#include "menus/models/AdvertisementItemModel.h"
#include "menus/models/DailyMissionsItemModel.h"

namespace {

using data::MissionState;
using engine::LogType;

std::shared_ptr<data::MissionMessage> Mission(int32_t id, int32_t value, MissionState state) {
    auto mission = std::make_shared<data::MissionMessage>();
    mission->SetMissionID(id);
    mission->SetCurrentValue(value);
    mission->SetState(state);
    return mission;
}

class GameStateManagerTest : public menustest::MirrorFixture {
protected:
    std::vector<int32_t> DailyIds() const {
        std::vector<int32_t> ids;
        const auto& list = *States().DailyMissionsItemModelList();
        for (int32_t i = 0; i < list.Count(); ++i)
            ids.push_back(list[i]->NestMissionMsg()->MissionID());
        return ids;
    }
    auto& ServerDaily() { return *server_->StateDoc()->DailyMissions(); }
};

TEST_F(GameStateManagerTest, TheFirstPushFillsTheChapterAndLevelModels) {
    const auto& chapters = States().LevelChapterDic();
    ASSERT_EQ(chapters.size(), static_cast<std::size_t>(Tables().levelDataDictionary.Count()));
    EXPECT_EQ(States().LevelNodeList()->Count(), Tables().levelDataDictionary.Count());
    EXPECT_EQ(chapters.at(101)->NestState(), nullptr);
    auto level = std::make_shared<data::LevelState>();
    level->SetLevelID(102);
    level->SetUnlockState(data::LevelUnlockState::Unlock);
    server_->StateDoc()->LevelStates()->Add(102, level);
    PushAll();
    ASSERT_NE(chapters.at(101)->NestState(), nullptr);
    EXPECT_TRUE(chapters.at(101)->IsUnlock());
    EXPECT_EQ(States().LevelNodeDic().at(102)->ItemUnlockState(), data::LevelUnlockState::Unlock);
    EXPECT_EQ(States().LevelNodeDic().at(103)->ItemUnlockState(), data::LevelUnlockState::Lock);
}

TEST_F(GameStateManagerTest, ADailyResetSwapsTheDailyModelsNewOnesLast) {
    ServerDaily().Add(101, Mission(101, 0, MissionState::Uncompleted));
    ServerDaily().Add(201, Mission(201, 0, MissionState::Uncompleted));
    PushAll();
    EXPECT_EQ(DailyIds(), (std::vector<int32_t>{101, 201}));
    ServerDaily().Remove(101);
    ServerDaily().Add(301, Mission(301, 0, MissionState::Uncompleted));
    server_->GetStateData();
    EXPECT_EQ(DailyIds(), (std::vector<int32_t>{201, 301}));
    EXPECT_EQ(States().DailyMissionsItemModelDic().count(101), 0u);
}

TEST_F(GameStateManagerTest, OnlyADoneUnclaimedMissionSendsItsClaimAndThePushMarksIt) {
    ServerDaily().Add(101, Mission(101, 0, MissionState::Uncompleted));
    ServerDaily().Add(102, Mission(102, 3, MissionState::Claimed));
    ServerDaily().Add(103, Mission(103, 5, MissionState::Completed));
    PushAll();
    RecordPushes();
    const auto& models = States().DailyMissionsItemModelDic();
    models.at(101)->GetAwardCommand()->Execute();
    models.at(102)->GetAwardCommand()->Execute();
    EXPECT_TRUE(recorder_->names.empty());
    EXPECT_EQ(States().SelectedDailyMissionItemModel(), nullptr);

    menustest::NotifyRecorder notes(*models.at(103));
    models.at(103)->GetAwardCommand()->Execute();
    EXPECT_EQ(States().SelectedDailyMissionItemModel(), models.at(103));
    EXPECT_TRUE(models.at(103)->IsGetAward());
    EXPECT_EQ(notes.Count("IsGetAward"), 1);
}

TEST_F(GameStateManagerTest, AnAvatarResetEmptiesItsModelsADailyResetKeepsThem) {
    ServerDaily().Add(101, Mission(101, 0, MissionState::Uncompleted));
    server_->StateDoc()->AvatarMissions()->Add(504, Mission(504, 0, MissionState::Uncompleted));
    PushAll();
    ASSERT_EQ(States().AvatarMissionsItemModelList()->Count(), 1);
    EXPECT_NE(States().GetAvatarMissionItem(504), nullptr);
    States().StateMsg()->AvatarMissions()->Clear();
    States().StateMsg()->DailyMissions()->Clear();
    EXPECT_EQ(States().AvatarMissionsItemModelList()->Count(), 0);
    EXPECT_EQ(States().GetAvatarMissionItem(504), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Avatar Mission is null, MissionID = 504"));
    EXPECT_EQ(DailyIds(), (std::vector<int32_t>{101}));

    // The kept model's key comes again: the model is replaced, with a warning, not thrown.
    States().StateMsg()->DailyMissions()->Add(101, Mission(101, 1, MissionState::Uncompleted));
    EXPECT_EQ(DailyIds(), (std::vector<int32_t>{101}));
    EXPECT_EQ(States().DailyMissionsItemModelDic().at(101)->ItemCurrentValue(), 1);
}

TEST_F(GameStateManagerTest, NextLevelFollowsBestScoreAndTheLastLevelNeedsTheLevelPanel) {
    PushAll();
    ASSERT_NE(States().NextLevel(), nullptr);
    EXPECT_EQ(States().NextLevel()->LevelIndex, 1);
    EXPECT_EQ(match::TrainManager::NextLevelIndex(), 1);
    server_->PlayerDoc()->SetBestScore(3);
    server_->GetPlayerData();
    EXPECT_EQ(States().NextLevel()->LevelIndex, 3);
    server_->PlayerDoc()->SetBestScore(999);
    server_->GetPlayerData();
    EXPECT_EQ(States().NextLevel(), nullptr);
    EXPECT_FALSE(match::TrainManager::NextLevelIndex().has_value());

    server_->StateDoc()->SetUnlockedLevelChapters(100);
    server_->GetStateData();
    EXPECT_EQ(platform::PlatformHooks::UnlockedLevelChapters(), 100);
    EXPECT_FALSE(States().IsLastLevel());  // no level panel: its index is -1
}

TEST_F(GameStateManagerTest, AdModelsTakeTheirEntriesAndFollowTheCountdown) {
    const auto& ads = States().AdItemModelDic();
    ASSERT_EQ(ads.size(),
              static_cast<std::size_t>(Tables().advertisementItemCategoryDictionary.Count()));
    const auto model = ads.at("ad_main_banner");
    EXPECT_TRUE(model->IsCountDown());
    EXPECT_FALSE(model->CanViewAd());
    EXPECT_EQ(model->ViewAdCount(), 0);
    EXPECT_EQ(model->RewardIcon(), "");
    EXPECT_EQ(model->RewardAmount(), 0);
    EXPECT_EQ(States().GetAdvertisementItemModel(data::AdCategory::MainMenuBanner), model);

    auto entry = std::make_shared<data::AdvertisementItemState>();
    entry->SetItemID("ad_main_banner");
    States().StateMsg()->AdItemStates()->Add("ad_main_banner", entry);
    menustest::NotifyRecorder notes(*model);
    entry->SetItemState(data::AdsItemSate::CountDownComplete);
    EXPECT_EQ(notes.names, (std::vector<std::string>{"CanViewAd", "IsCountDown", "CanClaim"}));
    EXPECT_TRUE(model->CanViewAd());
    EXPECT_FALSE(model->IsCountDown());

    // A later entry replaces the followed one.
    auto later = std::make_shared<data::AdvertisementItemState>();
    model->SetItemState(later);
    notes.names.clear();
    entry->SetItemState(data::AdsItemSate::Finish);
    EXPECT_TRUE(notes.names.empty());
    model->SetCountDownFormat("00:10");
    EXPECT_EQ(notes.names, (std::vector<std::string>{"CountDownFormat", "FormatDescription"}));
}

}  // namespace
