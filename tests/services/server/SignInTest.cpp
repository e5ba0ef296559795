#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/StringConstants.h"
#include "core/TimeSpan.h"
#include "data/config/GameDataSet.h"
#include "services/ServerTestSupport.h"

namespace {

using core::DateTime;
using core::TimeSpan;
using data::MissionState;
using servertest::Noon;
using services::ClientService;
using services::DailyRewardResult;
using services::MissionResult;

class SignInTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
        core::StringConstants::isDoubleRewardDaily = false;
        StartServer();
        ClientService& client = ClientService::Instance();
        RecordPushes();
        Watch(client.ReplyClaimDailyRewardEvent,
              [this](DailyRewardResult result,
                     const std::shared_ptr<const services::RewardReplyMessage>& reply) {
                  rewardResults_.push_back(result);
                  rewardReplies_.push_back(reply);
                  replyAfterPushes_ = recorder_->names.size();
              });
        Watch(client.ReplyClaimDailyMissionEvent, [this](MissionResult result) {
            missionResults_.push_back(result);
            replyAfterPushes_ = recorder_->names.size();
        });
    }
    void TearDown() override {
        core::StringConstants::isDoubleRewardDaily = false;
        ServerFixture::TearDown();
    }

    data::Player& Player() { return *server_->PlayerDoc(); }

    // A player who signed `signDays` days, the last one at `lastSign`, with no money.
    void Signed(int32_t signDays, DateTime lastSign) {
        Player().SetSignDays(signDays);
        Player().SetLastSignTime(lastSign);
        Player().SetGold(0);
        Player().SetDiamond(0);
    }

    // Puts a daily mission of the given state into State's daily list.
    std::shared_ptr<data::MissionMessage> DailyMission(int32_t id, MissionState state) {
        auto message = std::make_shared<data::MissionMessage>();
        message->SetMissionID(id);
        message->SetState(state);
        auto list = std::make_shared<data::RecordsByInt<data::MissionMessage>>();
        list->Add(id, message);
        server_->StateDoc()->SetDailyMissions(list);
        return message;
    }

    std::vector<DailyRewardResult> rewardResults_;
    std::vector<std::shared_ptr<const services::RewardReplyMessage>> rewardReplies_;
    std::vector<MissionResult> missionResults_;
    std::size_t replyAfterPushes_ = 0;
};

const std::vector<std::string> kAllPushes = {"player", "inventory", "state"};

TEST_F(SignInTest, AClaimOnALaterDayGrantsTheNextDayAndPushesBeforeReplying) {
    // Missed days do not matter: any later calendar day gives the next claim.
    Signed(1, Noon(2024, 5, 1));
    recorder_->Clear();
    server_->ClaimDailyReward();

    ASSERT_EQ(rewardResults_, std::vector<DailyRewardResult>{DailyRewardResult::Success});
    ASSERT_TRUE(rewardReplies_[0]);
    ASSERT_EQ(rewardReplies_[0]->Rewards.size(), 2u);  // day 2: 300 gold, 10 diamonds
    EXPECT_EQ(rewardReplies_[0]->Rewards[0].ItemID, "gold_1");
    EXPECT_EQ(rewardReplies_[0]->Rewards[0].Amount, 300);
    EXPECT_EQ(rewardReplies_[0]->Rewards[1].ItemID, "diamond_1");
    EXPECT_EQ(Player().Gold(), 300);
    EXPECT_EQ(Player().Diamond(), 10);
    EXPECT_EQ(Player().SignDays(), 2);
    EXPECT_EQ(Player().LastSignTime(), seams_->Now());
    EXPECT_TRUE(log_.Contains(engine::LogType::Info, R"(SendTarnelEvent. event={"day":2})"));
    EXPECT_EQ(recorder_->names, kAllPushes);
    EXPECT_EQ(replyAfterPushes_, 3u);
}

TEST_F(SignInTest, RefusedClaimsChangeNothingAndKeepTheDoublingFlag) {
    const struct {
        const char* name;
        int32_t signDays;
        DateTime lastSign;
        bool sendsSignDay;  // only a claim that got past the date test reports its day
    } cases[] = {
        {"same day", 3, Noon(2024, 5, 10) - TimeSpan::FromHours(11), false},
        {"clock moved back", 3, Noon(2024, 5, 12), false},
        {"week over, no row for day 8", 7, Noon(2024, 5, 9), true},
    };
    for (const auto& c : cases) {
        Signed(c.signDays, c.lastSign);
        core::StringConstants::isDoubleRewardDaily = true;
        rewardResults_.clear();
        rewardReplies_.clear();
        recorder_->Clear();
        log_.Clear();
        server_->ClaimDailyReward();

        ASSERT_EQ(rewardResults_.size(), 1u) << c.name;
        EXPECT_EQ(log_.Contains(engine::LogType::Info, "SendTarnelEvent. event={\"day\""),
                  c.sendsSignDay)
            << c.name;
        EXPECT_EQ(rewardResults_[0], DailyRewardResult::AlreadyClaimed) << c.name;
        EXPECT_FALSE(rewardReplies_[0]) << c.name;
        EXPECT_EQ(Player().SignDays(), c.signDays) << c.name;
        EXPECT_EQ(Player().LastSignTime(), c.lastSign) << c.name;
        EXPECT_EQ(Player().Gold(), 0) << c.name;
        EXPECT_TRUE(recorder_->names.empty()) << c.name;
        EXPECT_TRUE(core::StringConstants::isDoubleRewardDaily) << c.name;
    }
}

TEST_F(SignInTest, ADoubledClaimDoublesOnlyCurrencyAndRepliesTableAmounts) {
    Signed(6, Noon(2024, 5, 9));  // day 7: 1000 gold and character 1011
    core::StringConstants::isDoubleRewardDaily = true;
    server_->ClaimDailyReward();

    ASSERT_EQ(rewardResults_, std::vector<DailyRewardResult>{DailyRewardResult::Success});
    ASSERT_EQ(rewardReplies_[0]->Rewards.size(), 2u);
    EXPECT_EQ(rewardReplies_[0]->Rewards[0].Amount, 1000);
    EXPECT_EQ(rewardReplies_[0]->Rewards[1].ItemID, "1011");
    EXPECT_EQ(rewardReplies_[0]->Rewards[1].Amount, 1);
    EXPECT_EQ(Player().Gold(), 2000);
    EXPECT_TRUE(server_->InventoryDoc()->GetCharacterItem("1011"));
    EXPECT_FALSE(core::StringConstants::isDoubleRewardDaily);
    EXPECT_EQ(Player().SignDays(), 7);

    // The next day, single again.
    Signed(0, Noon(2024, 5, 9));
    server_->ClaimDailyReward();
    EXPECT_EQ(Player().Gold(), 200);
}

TEST_F(SignInTest, AfterTheWeekRollsOverTheSecondWeekListIsClaimed) {
    Signed(7, Noon(2024, 5, 9));
    server_->DailyReset();  // SignDays back to 0, FreeReviveFlag set
    ASSERT_TRUE(Player().FreeReviveFlag());
    data::GameDataSet::SetFreeReviveFlagHook([this] { return Player().FreeReviveFlag(); });
    data::GameDataSet::Instance().ResetDailyRewardData();
    Player().SetGold(0);

    server_->ClaimDailyReward();
    ASSERT_EQ(rewardResults_.back(), DailyRewardResult::Success);
    EXPECT_EQ(Player().SignDays(), 1);
    EXPECT_EQ(Player().Gold(), 300);  // second week's day 1
}

TEST_F(SignInTest, DailyMissionClaimsAnswerByState) {
    const struct {
        MissionState state;
        MissionResult expected;
        MissionState after;
        int64_t gold;
    } cases[] = {
        {MissionState::Uncompleted, MissionResult::UncompletedMission, MissionState::Uncompleted,
         0},
        {MissionState::Claimed, MissionResult::AlreadyClaimed, MissionState::Claimed, 0},
        {MissionState::Completed, MissionResult::Success, MissionState::Claimed, 100},
    };
    for (const auto& c : cases) {
        auto message = DailyMission(101, c.state);  // 101 grants 100 gold
        Player().SetGold(0);
        missionResults_.clear();
        recorder_->Clear();
        server_->ClaimDailyMission(101);

        ASSERT_EQ(missionResults_.size(), 1u);
        EXPECT_EQ(missionResults_[0], c.expected);
        EXPECT_EQ(message->State(), c.after);
        EXPECT_EQ(Player().Gold(), c.gold);
        const bool success = c.expected == MissionResult::Success;
        EXPECT_EQ(recorder_->names, success ? kAllPushes : std::vector<std::string>{});
        if (success) {
            EXPECT_EQ(replyAfterPushes_, 3u);
        }
    }

    // A second claim of the now claimed mission.
    missionResults_.clear();
    server_->ClaimDailyMission(101);
    EXPECT_EQ(missionResults_, std::vector<MissionResult>{MissionResult::AlreadyClaimed});
}

TEST_F(SignInTest, DailyMissionClaimsOfUnknownIdsAreInvalid) {
    // 102 is another day's mission; 999999 is completed but has no row.
    DailyMission(101, MissionState::Completed);
    server_->ClaimDailyMission(102);
    auto orphan = DailyMission(999999, MissionState::Completed);
    Player().SetGold(0);
    server_->ClaimDailyMission(999999);

    EXPECT_EQ(missionResults_, (std::vector<MissionResult>{MissionResult::InvalidMissionID,
                                                           MissionResult::InvalidMissionID}));
    EXPECT_EQ(orphan->State(), MissionState::Completed);
    EXPECT_EQ(Player().Gold(), 0);
}

TEST_F(SignInTest, PlayerLevelRewardSetsTheFlagAndPushesPlayerOnly) {
    Player().SetClaimPlayerLevelFlag(false);
    recorder_->Clear();
    server_->ClaimPlayerLevelReward(5);
    EXPECT_TRUE(Player().ClaimPlayerLevelFlag());
    EXPECT_EQ(recorder_->names, std::vector<std::string>{"player"});
}

}  // namespace
