// How the mission lists and advert states cope with saved entries the tables no longer
// support: drawn daily missions whose row went, missions whose KPI type lost its
// configuration, countdowns of removed adverts and achievement levels beyond the target
// column.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TimeSpan.h"
#include "data/config/GameDataSet.h"
#include "data/mission/LevelMission.h"
#include "services/ServerTestSupport.h"

namespace {

using engine::LogType;
using services::LocalServerService;

// Works on the configuration tables directly: each test adds or removes rows, calls BeginMission
// or BeginInitAd, and then compares the lists in the state document with the objectives that were
// created. The log level admits warnings because most of these cases are reported that way.
class MissionsTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
        core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    }

    // A KPI type the tables configure, and one they are made not to.
    data::KPIType Configured() { return data::KPIType::FinishLevelAmount; }
    // Changes the tables as a side effect: the configuration is removed on the call, so it has to
    // run before the server builds its objectives.
    data::KPIType Unconfigured() {
        Tables().kpiConfigDictionary.Remove(data::KPIType::CollectDashItem);
        return data::KPIType::CollectDashItem;
    }

    static std::shared_ptr<data::MissionMessage> Message(int32_t id) {
        auto message = std::make_shared<data::MissionMessage>();
        message->SetMissionID(id);
        return message;
    }

    // Returns null when no objective belongs to the message. The pointer is not owning and is only
    // good while the manager still holds the objective. The server must not have been shut down,
    // as its manager is then null.
    static const data::IObjective* ObjectiveOf(const LocalServerService& server,
                                               const data::IMissionMessage* message) {
        return server.GetObjectiveManager()->FindWithTag(message).get();
    }
};

TEST_F(MissionsTest, DailyMissionsTheTablesNoLongerSupportLeaveTheList) {
    LocalServerService& server = StartServer();
    ASSERT_TRUE(Tables().GetKPIConfig(Configured()));
    auto addRow = [&](int32_t id, data::KPIType type) {
        auto row = std::make_shared<data::DailyMissionData>();
        row->MissionID = id;
        row->Type = type;
        // The target is valid, so a missing target cannot be the reason an entry is dropped.
        row->TargetValue = 3;
        Tables().dailyMissionDataDictionary.Set(id, row);
    };
    addRow(9101, Configured());
    addRow(9102, Unconfigured());
    // This is a reference to the server's own dictionary, so the removals made by BeginMission are
    // visible through it afterwards.
    auto& daily = *server.StateDoc()->DailyMissions();
    // Leaves just the three prepared entries: 9101 with a row and a configuration, 9102 with a row
    // only, and 9103 with neither.
    daily.Clear();
    for (int32_t id : {9101, 9102, 9103})  // 9103 has no row at all
        daily.Add(id, Message(id));

    // Drops the entries it cannot support and creates objectives for the others, so one call
    // covers all three cases.
    server.BeginMission();

    EXPECT_TRUE(daily.ContainsKey(9101));
    EXPECT_NE(ObjectiveOf(server, daily.At(9101).get()), nullptr);
    EXPECT_FALSE(daily.ContainsKey(9102));
    EXPECT_FALSE(daily.ContainsKey(9103));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Daily mission 9102 is no longer in the tables"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Daily mission 9103 is no longer in the tables"));
    // A removed mission is no longer claimable, and says so as any unknown id does.
    std::vector<services::MissionResult> results;
    auto sub = server.Client().ReplyClaimDailyMissionEvent.Subscribe(
        [&](services::MissionResult result) { results.push_back(result); });
    // The claim is answered through the client event, so the subscription has to exist before the
    // call.
    server.ClaimDailyMission(9103);
    EXPECT_EQ(results,
              std::vector<services::MissionResult>{services::MissionResult::InvalidMissionID});
}

TEST_F(MissionsTest, AvatarAndPlayerLevelMissionsWithoutKpiConfigurationAreSkipped) {
    LocalServerService& server = StartServer();
    // One unconfigured type serves both rows, so avatar and player level missions are tested
    // against the same gap.
    const data::KPIType lost = Unconfigured();
    auto avatar = std::make_shared<data::AvatarMissionData>();
    avatar->MissionID = 9201;
    avatar->Type = lost;
    avatar->TargetValue = 2;
    Tables().avatarMissionDic.Set(9201, avatar);
    auto level = std::make_shared<data::PlayerMissionData>();
    level->MissionID = 9202;
    level->Type = lost;
    level->TargetValue = 2;
    Tables().playerMissionDictionary.Set(9202, level);

    server.BeginMission();

    const auto& avatars = *server.StateDoc()->AvatarMissions();
    const auto& levels = *server.StateDoc()->PlayerLevelMissions();
    // Unlike daily missions, these lists follow the rows of their tables. The row still exists, so
    // the entry stays, and only the objective is left out.
    ASSERT_TRUE(avatars.ContainsKey(9201)) << "the entry follows its row and stays";
    ASSERT_TRUE(levels.ContainsKey(9202));
    EXPECT_EQ(ObjectiveOf(server, avatars.At(9201).get()), nullptr);
    EXPECT_EQ(ObjectiveOf(server, levels.At(9202).get()), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Mission 9201 has no KPI configuration"));
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Mission 9202 has no KPI configuration"));
}

TEST_F(MissionsTest, ACountdownOfARemovedAdvertStaysAsSaved) {
    LocalServerService& server = StartServer();
    auto saved = std::make_shared<data::AdvertisementItemState>();
    saved->SetItemID("ad.gone");
    saved->SetViewCount(4);
    // Thirty days are meant to outlast a countdown, so the unchanged state below comes from the
    // missing row and not from time still left.
    saved->SetStartTime(seams_->Now() - core::TimeSpan::FromDays(30));
    saved->SetItemState(data::AdsItemSate::CountDown);
    server.StateDoc()->AdItemStates()->Add("ad.gone", saved);

    server.BeginInitAd();

    const auto& kept = server.StateDoc()->AdItemStates()->At("ad.gone");
    // Without a row there is no countdown length to compare with, so the entry is neither
    // completed nor removed.
    EXPECT_EQ(kept->ItemState(), data::AdsItemSate::CountDown);
    EXPECT_EQ(kept->ViewCount(), 4);
}

// The targets achievements at saved levels get from a column of three levels.
TEST_F(MissionsTest, AchievementTargetsAreTakenWithinTheColumn) {
    struct Case {
        int32_t level;
        int32_t maxLevel;
        int64_t current;
        int64_t max;
    };
    // The level is used as an index from 0 into {10, 20, 30} and held between 0 and 2. Level 2
    // reads 30, level 7 is held at 2 and also reads 30, and level -2 is held at 0 and reads 10.
    // The maximum target is the last one within the column, so a maximum level of 9 still gives
    // 30.
    const Case cases[] = {
        {0, 3, 10, 30},   // the first level
        {2, 3, 30, 30},   // the last level
        {7, 9, 30, 30},   // beyond the column (its maximum too)
        {-2, 3, 10, 30},  // a corrupt negative level reads the first target
    };
    LocalServerService& server = StartServer();
    std::vector<std::shared_ptr<data::LevelMissionMessage>> messages;
    // Each case gets its own id, counting up from 9301, so all four can be prepared first and
    // handled by a single BeginMission.
    int32_t id = 9301;
    for (const Case& c : cases) {
        auto row = std::make_shared<data::AchievementMissionData>();
        row->MissionID = id;
        row->MaxLevel = c.maxLevel;
        row->Type = Configured();
        row->TargetValues.valueList = std::vector<int64_t>{10, 20, 30};
        Tables().achievementMissionDataDictionary.Set(id, row);
        auto message = std::make_shared<data::LevelMissionMessage>();
        message->SetMissionID(id);
        message->SetLevel(c.level);
        server.StateDoc()->AchievementMissions()->Add(id, message);
        // Kept in the order of the cases, because the loop below pairs messages[i] with cases[i]
        // and finds the objective by the message's address.
        messages.push_back(message);
        ++id;
    }

    server.BeginMission();

    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(cases[i].level);
        // The cast gives null both for a missing objective and for one of another type, so the
        // assertion after it covers both.
        const auto* mission =
            dynamic_cast<const data::LevelMission*>(ObjectiveOf(server, messages[i].get()));
        ASSERT_NE(mission, nullptr);
        EXPECT_EQ(mission->CurrentTargetValue(), cases[i].current);
        EXPECT_EQ(mission->MaxTargetValue(), cases[i].max);
    }
}

TEST_F(MissionsTest, AnAchievementWithoutTargetsGetsNoObjective) {
    LocalServerService& server = StartServer();
    auto row = std::make_shared<data::AchievementMissionData>();
    row->MissionID = 9302;
    row->MaxLevel = 3;
    // The type is configured and the target list is left empty, so the missing targets are the
    // only reason to refuse an objective.
    row->Type = Configured();
    Tables().achievementMissionDataDictionary.Set(9302, row);

    server.BeginMission();

    const auto& list = *server.StateDoc()->AchievementMissions();
    // The list still follows the table: the entry is created, but without a target there is
    // nothing to count towards.
    ASSERT_TRUE(list.ContainsKey(9302));
    EXPECT_EQ(ObjectiveOf(server, list.At(9302).get()), nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Achievement mission 9302 has no target values"));
}

}  // namespace
