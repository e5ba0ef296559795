#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TarnelLogger.h"
#include "engine/fields/Enum.h"
#include "engine/system/LogCapture.h"
#include "services/server/ServerServiceWrapper.h"

namespace {

using services::LevelEndMessage;
using services::RankDataMessage;
using services::ServerServiceWrapper;

std::string Str(bool b) {
    return b ? "true" : "false";
}
template <class E>
std::string Str(E e) {
    return engine::EnumToString(e);
}
template <class T>
std::string Present(const std::shared_ptr<T>& p) {
    return p ? "record" : "none";
}

// Writes every request it receives, with its arguments, into a journal; `onCall` runs after
// each entry (to throw, or to send further requests).
class RecordingServer final : public services::IServerService {
public:
    std::vector<std::string> journal;
    std::function<void(const std::string& operation)> onCall;

    void CreateAccount(const std::string& u, const std::string& p) override {
        Note("CreateAccount", u + "," + p);
    }
    void Login(const std::string& u, const std::string& p) override { Note("Login", u + "," + p); }
    void Logout() override { Note("Logout"); }
    void SetUsername(const std::string& u) override { Note("SetUsername", u); }
    void SetUserIcon(const std::string& i) override { Note("SetUserIcon", i); }
    void GetPlayerData() override { Note("GetPlayerData"); }
    void GetInventoryData() override { Note("GetInventoryData"); }
    void GetStateData() override { Note("GetStateData"); }
    void BuyShopItem(const std::string& id) override { Note("BuyShopItem", id); }
    void BuyItem(data::ItemType t, const std::string& id, bool ads) override {
        Note("BuyItem", Str(t) + "," + id + "," + Str(ads));
    }
    void SelectCharacter(data::ItemType t, const std::string& id) override {
        Note("SelectCharacter", Str(t) + "," + id);
    }
    void StartStoryLevel(int32_t id) override { Note("StartStoryLevel", std::to_string(id)); }
    void EndStoryLevel(std::shared_ptr<const LevelEndMessage> m) override {
        endStoryLevel = m;
        Note("EndStoryLevel", m ? Str(m->starNumber) : "none");
    }
    void StartEndlessLevel(const std::string& id) override { Note("StartEndlessLevel", id); }
    void EndEndlessLevel(std::shared_ptr<const LevelEndMessage> m) override {
        Note("EndEndlessLevel", Present(m));
    }
    void SetTutorialState(int32_t s) override { Note("SetTutorialState", std::to_string(s)); }
    void GetTutorialState() override { Note("GetTutorialState"); }
    void SetTutorialFlag(uint32_t f) override { Note("SetTutorialFlag", std::to_string(f)); }
    void GetTutorialFlag() override { Note("GetTutorialFlag"); }
    void ClaimDailyReward() override { Note("ClaimDailyReward"); }
    void ClaimDailyMission(int32_t id) override { Note("ClaimDailyMission", std::to_string(id)); }
    void ClaimPlayerLevelReward(int32_t l) override {
        Note("ClaimPlayerLevelReward", std::to_string(l));
    }
    void ModifyLevelState(int32_t id) override { Note("ModifyLevelState", std::to_string(id)); }
    void ModifyLevelStateDetail(int32_t id, bool isNew, bool unlock, int32_t stars) override {
        Note("ModifyLevelStateDetail", std::to_string(id) + "," + Str(isNew) + "," + Str(unlock) +
                                           "," + std::to_string(stars));
    }
    void ModifyUnlockLevel(int32_t i) override { Note("ModifyUnlockLevel", std::to_string(i)); }
    void OpenGachaBox(std::shared_ptr<const data::ShopItemData> s, const std::string& id) override {
        Note("OpenGachaBox", (s ? Str(s->Currency) : "none") + "," + id);
    }
    void AddPlayerEmpircle(int32_t e) override { Note("AddPlayerEmpircle", std::to_string(e)); }
    void FetchFreeGachaBox() override { Note("FetchFreeGachaBox"); }
    void FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem> item) override {
        Note("FetchLuckyPlateReward", item ? std::to_string(item->count) : "none");
    }
    void ModifyFreeGold(const std::string& id, core::DateTime date) override {
        Note("ModifyFreeGold", id + "," + std::to_string(date.Ticks()));
    }
    void ModifyPlayerIconAndName(const std::string& icon, const std::string& name) override {
        Note("ModifyPlayerIconAndName", icon + "," + name);
    }
    void RefreshRank(std::shared_ptr<const RankDataMessage> d) override {
        Note("RefreshRank", d ? std::to_string(d->rankDic.Count()) : "none");
    }
    void ModifyMoney(data::CurrencyType c, int32_t amount) override {
        Note("ModifyMoney", Str(c) + "," + std::to_string(amount));
    }
    void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig> c) override {
        Note("AddByNewGachaBoxConfig", c ? c->ItemID + "," + std::to_string(c->Count) : "none");
    }
    void ModifiResetData() override { Note("ModifiResetData"); }

    std::shared_ptr<const LevelEndMessage> endStoryLevel;

private:
    void Note(const std::string& operation, const std::string& args = "") {
        journal.push_back(operation + "(" + args + ")");
        if (onCall)
            onCall(operation);
    }
};

class ServerServiceWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { core::TarnelLogger::ResetForTests(); }
    void TearDown() override { core::TarnelLogger::ResetForTests(); }

    RecordingServer server_;
    ServerServiceWrapper wrapper_{server_};
    engine::LogCapture log_;
};

TEST_F(ServerServiceWrapperTest, EveryOperationIsDeferredAndReachesItsNamesakeInOrder) {
    using data::ItemType;
    auto shopItem = std::make_shared<data::ShopItemData>();
    shopItem->Currency = data::CurrencyType::Diamond;
    auto lucky = std::make_shared<data::LuckyPlateItem>();
    lucky->count = 4;
    auto rank = std::make_shared<RankDataMessage>();
    rank->rankDic.Add(1, nullptr);
    auto config = std::make_shared<data::NewGachaBoxConfig>();
    config->ItemID = "box";
    config->Count = 7;

    services::IServerService& s = wrapper_;
    s.CreateAccount("ann", "pw");
    s.Login("ann", "pw");
    s.Logout();
    s.SetUsername("bob");
    s.SetUserIcon("icon1");
    s.GetPlayerData();
    s.GetInventoryData();
    s.GetStateData();
    s.BuyShopItem("shop1");
    s.BuyItem(ItemType::Character, "c1", true);
    s.SelectCharacter(ItemType::Character, "c2");
    s.StartStoryLevel(3);
    s.EndStoryLevel(nullptr);
    s.StartEndlessLevel("e1");
    s.EndEndlessLevel(std::make_shared<LevelEndMessage>());
    s.SetTutorialState(2);
    s.GetTutorialState();
    s.SetTutorialFlag(0xFFFFFFFFu);
    s.GetTutorialFlag();
    s.ClaimDailyReward();
    s.ClaimDailyMission(5);
    s.ClaimPlayerLevelReward(6);
    s.ModifyLevelState(7);
    s.ModifyLevelStateDetail(8, true, false, 3);
    s.ModifyUnlockLevel(9);
    s.OpenGachaBox(shopItem, "rare");
    s.AddPlayerEmpircle(10);
    s.FetchFreeGachaBox();
    s.FetchLuckyPlateReward(lucky);
    s.ModifyFreeGold("g1", core::DateTime(1234));
    s.ModifyPlayerIconAndName("i2", "cat");
    s.RefreshRank(rank);
    s.ModifyMoney(data::CurrencyType::Gold, -50);
    s.AddByNewGachaBoxConfig(config);
    s.ModifiResetData();

    EXPECT_TRUE(server_.journal.empty());  // nothing runs inside the caller
    EXPECT_EQ(wrapper_.PendingCount(), 35u);
    EXPECT_EQ(wrapper_.RunQueue(), 35u);
    const std::vector<std::string> expected = {
        "CreateAccount(ann,pw)",
        "Login(ann,pw)",
        "Logout()",
        "SetUsername(bob)",
        "SetUserIcon(icon1)",
        "GetPlayerData()",
        "GetInventoryData()",
        "GetStateData()",
        "BuyShopItem(shop1)",
        "BuyItem(Character,c1,true)",
        "SelectCharacter(Character,c2)",
        "StartStoryLevel(3)",
        "EndStoryLevel(none)",
        "StartEndlessLevel(e1)",
        "EndEndlessLevel(record)",
        "SetTutorialState(2)",
        "GetTutorialState()",
        "SetTutorialFlag(4294967295)",
        "GetTutorialFlag()",
        "ClaimDailyReward()",
        "ClaimDailyMission(5)",
        "ClaimPlayerLevelReward(6)",
        "ModifyLevelState(7)",
        "ModifyLevelStateDetail(8,true,false,3)",
        "ModifyUnlockLevel(9)",
        "OpenGachaBox(Diamond,rare)",
        "AddPlayerEmpircle(10)",
        "FetchFreeGachaBox()",
        "FetchLuckyPlateReward(4)",
        "ModifyFreeGold(g1,1234)",
        "ModifyPlayerIconAndName(i2,cat)",
        "RefreshRank(1)",
        "ModifyMoney(Gold,-50)",
        "AddByNewGachaBoxConfig(box,7)",
        "ModifiResetData()",
    };
    EXPECT_EQ(server_.journal, expected);
    EXPECT_EQ(wrapper_.PendingCount(), 0u);
    EXPECT_EQ(wrapper_.RunQueue(), 0u);  // each request runs once
}

TEST_F(ServerServiceWrapperTest, RequestsMadeBetweenRunsRunInTheNextRunInOrder) {
    // The start-up document requests, one per frame.
    wrapper_.GetInventoryData();
    wrapper_.RunQueue();
    wrapper_.GetPlayerData();
    wrapper_.GetStateData();  // two with no run in between share the next run
    EXPECT_EQ(server_.journal, (std::vector<std::string>{"GetInventoryData()"}));
    wrapper_.RunQueue();
    EXPECT_EQ(server_.journal, (std::vector<std::string>{"GetInventoryData()", "GetPlayerData()",
                                                         "GetStateData()"}));
}

TEST_F(ServerServiceWrapperTest, ARequestMadeDuringTheRunWaitsForTheNextRun) {
    server_.onCall = [&](const std::string& operation) {
        if (operation == "BuyItem")  // a reply handler asking for more
            wrapper_.SelectCharacter(data::ItemType::Character, "c1");
    };
    wrapper_.BuyItem(data::ItemType::Character, "c1", false);
    wrapper_.GetStateData();
    EXPECT_EQ(wrapper_.RunQueue(), 2u);
    EXPECT_EQ(server_.journal,
              (std::vector<std::string>{"BuyItem(Character,c1,false)", "GetStateData()"}));
    EXPECT_EQ(wrapper_.PendingCount(), 1u);
    EXPECT_EQ(wrapper_.RunQueue(), 1u);
    EXPECT_EQ(server_.journal.back(), "SelectCharacter(Character,c1)");
}

TEST_F(ServerServiceWrapperTest, RecordsAreHeldSoLaterChangesByTheCallerAreSeen) {
    auto message = std::make_shared<LevelEndMessage>();
    message->starNumber = data::LevelStarNumber::One;
    wrapper_.EndStoryLevel(message);
    auto config = std::make_shared<data::NewGachaBoxConfig>();
    config->ItemID = "0";
    wrapper_.AddByNewGachaBoxConfig(config);

    message->starNumber = data::LevelStarNumber::Three;
    message->valueDictionary.Add(data::KPIType::Score, 12);
    config->Count = 250;  // the gacha screen writes the drawn amount before the run
    wrapper_.RunQueue();

    EXPECT_EQ(server_.journal,
              (std::vector<std::string>{"EndStoryLevel(Three)", "AddByNewGachaBoxConfig(0,250)"}));
    EXPECT_EQ(server_.endStoryLevel, message);  // the very same record
    EXPECT_EQ(server_.endStoryLevel->valueDictionary.Count(), 1);
}

TEST_F(ServerServiceWrapperTest, AThrowingRequestIsLoggedAndTheRestOfTheBatchRunsInOrder) {
    server_.onCall = [](const std::string& operation) {
        if (operation == "Logout")
            throw std::runtime_error("session gone");
        if (operation == "SetUserIcon")
            throw 42;
    };
    wrapper_.GetPlayerData();
    wrapper_.Logout();
    wrapper_.SetUserIcon("x");
    wrapper_.GetStateData();
    EXPECT_EQ(wrapper_.RunQueue(), 4u);
    EXPECT_EQ(server_.journal, (std::vector<std::string>{"GetPlayerData()", "Logout()",
                                                         "SetUserIcon(x)", "GetStateData()"}));
    EXPECT_TRUE(log_.Contains(
        engine::LogType::Error,
        "Error|Vorrel.Kestrun.ServerServiceWrapper|Queued request failed: session gone"));
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "Queued request failed with an unknown"));
    EXPECT_EQ(wrapper_.PendingCount(), 0u);  // nothing was left behind for a later run
}

TEST_F(ServerServiceWrapperTest, GetQueueSwapsTheQueuesAndHandsOutTheCollectedCalls) {
    int ran = 0;
    wrapper_.SendMessage([&] { ++ran; });
    wrapper_.SendMessage({});  // an empty call is not queued
    ServerServiceWrapper::Queue& queue = wrapper_.GetQueue();
    ASSERT_EQ(queue.size(), 1u);
    wrapper_.GetPlayerData();  // goes to the other queue
    EXPECT_EQ(queue.size(), 1u);
    queue.front()();
    queue.pop_front();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(wrapper_.GetQueue().size(), 1u);
}

TEST_F(ServerServiceWrapperTest, RunningTheQueueFromInsideARunIsRefused) {
    std::size_t nested = 99;
    server_.onCall = [&](const std::string&) { nested = wrapper_.RunQueue(); };
    wrapper_.GetPlayerData();
    wrapper_.RunQueue();
    EXPECT_EQ(nested, 0u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "RunQueue called while the queue runs"));
}

}  // namespace
