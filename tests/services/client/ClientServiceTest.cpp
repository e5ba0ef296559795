/*
 * Drives the client facade with no real server behind it. Most tests subscribe callbacks to its
 * events, call the matching Raise method and check which callbacks ran, in what order and with
 * what arguments. The last ones take the other direction, a request going out through the
 * interface a host sets, and the table of network handlers filed by message id. Raising is
 * synchronous, so results are checked right after the call. The facade is one process-wide object,
 * which is why the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/net/NetBuffer.h"
#include "services/ServicesReset.h"
#include "services/client/ClientService.h"
#include "services/server/ServerServiceWrapper.h"

namespace {

using namespace services;

class ClientServiceTest : public ::testing::Test {
protected:
    // Resetting before the test removes whatever earlier tests in the process left behind.
    // Resetting after it matters as well: the callbacks capture the test's local variables by
    // reference and must not stay subscribed once those are gone.
    void SetUp() override { services::ResetServicesForTests(); }
    void TearDown() override { services::ResetServicesForTests(); }

    // Looks the instance up on each call instead of keeping a reference, so a test that resets the
    // facade midway goes on with the current one.
    ClientService& Client() { return ClientService::Instance(); }
};

// A screen with a reply handler, so handlers made twice from it compare equal.
struct Shop {
    // Starts each journal entry, so that two shops writing to one journal can be told apart.
    std::string name;
    // Not owned. Shops in a test share one journal, which makes the order of calls between them
    // visible.
    std::vector<std::string>* journal;
    void OnReplyBuyItemEvent(InventoryResult result, data::ItemType type, const std::string& id) {
        // An entry reads like "a:NotEnoughGold,Character,c7": the shop, then the three arguments
        // in the order they were raised, with enums by name.
        journal->push_back(name + ":" + engine::EnumToString(result) + "," +
                           engine::EnumToString(type) + "," + id);
    }
};

TEST_F(ClientServiceTest, InstanceIsOneObjectUntilReset) {
    ClientService& first = Client();
    EXPECT_EQ(&first, &Client());
    EXPECT_EQ(Client().ServerService(), nullptr);  // unset until a host sets it
    EXPECT_EQ(Client().Handlers().Count(), 0);     // local mode files no network handler

    // This reset gives an empty facade to start from. The callback added next has to be gone after
    // the second reset, which shows that subscriptions do not carry over.
    ClientService::ResetForTests();
    Client().ReplyModifyMoneyEvent.Add([](ModifyResult) {});
    ClientService::ResetForTests();
    EXPECT_TRUE(Client().ReplyModifyMoneyEvent.Empty());
}

TEST_F(ClientServiceTest, RepliesReachSubscribersInOrderWithTheirArguments) {
    std::vector<std::string> journal;
    Shop a{"a", &journal};
    Shop b{"b", &journal};
    // Add and += are used in turn to show that they append to the same list, so a is called before
    // b.
    Client().ReplyBuyItemEvent.Add({&a, &Shop::OnReplyBuyItemEvent});
    Client().ReplyBuyItemEvent += {&b, &Shop::OnReplyBuyItemEvent};
    Client().RaiseReplyBuyItemEvent(InventoryResult::NotEnoughGold, data::ItemType::Character,
                                    "c7");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:NotEnoughGold,Character,c7",
                                                 "b:NotEnoughGold,Character,c7"}));

    journal.clear();
    // Both shops are still subscribed, but to the buy event. The empty journal therefore shows two
    // things: raising an event without listeners is harmless, and it does not spill over into
    // another event.
    Client().RaiseReplySelectCharacterEvent(SelectionResult::Success, data::ItemType::Character,
                                            "c7");  // nobody listens: dropped
    EXPECT_TRUE(journal.empty());
}

TEST_F(ClientServiceTest, UnsubscribingRemovesTheMostRecentlyAddedEqualCallback) {
    std::vector<std::string> journal;
    Shop a{"a", &journal};
    Shop b{"b", &journal};
    auto& event = Client().ReplyBuyItemEvent;
    // The list becomes a, b, a. The order matters, as it lets the test see which of the two equal
    // entries is removed.
    event.Add({&a, &Shop::OnReplyBuyItemEvent});
    event.Add({&b, &Shop::OnReplyBuyItemEvent});
    event.Add({&a, &Shop::OnReplyBuyItemEvent});  // twice: called twice

    Client().RaiseReplyBuyItemEvent(InventoryResult::Success, data::ItemType::Character, "x");
    EXPECT_EQ(journal.size(), 3u);

    journal.clear();
    EXPECT_TRUE(event.Remove({&a, &Shop::OnReplyBuyItemEvent}));  // a fresh, equal handler
    Client().RaiseReplyBuyItemEvent(InventoryResult::Success, data::ItemType::Character, "x");
    // What is left is a then b, so the last entry was taken out. Had the first a been removed, the
    // order would be b then a.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:Success,Character,x", "b:Success,Character,x"}));

    // Takes out the remaining a and leaves b alone, which is why the next Remove returns false and
    // the count is 1.
    event -= {&a, &Shop::OnReplyBuyItemEvent};
    EXPECT_FALSE(event.Remove({&a, &Shop::OnReplyBuyItemEvent}));  // none left: nothing happens
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(ClientServiceTest, ASubscriptionTokenRemovesExactlyItsOwnEntry) {
    int calls = 0;
    auto handler = [&](ModifyResult) { ++calls; };
    // Both entries are made from this one handler, so nothing in the callback itself distinguishes
    // them; the token must remember which entry is its own.
    ClientEvent<ModifyResult>::Handler same(handler);
    Client().ReplyModifyMoneyEvent.Add(same);
    {
        // The token unsubscribes when it is destroyed at the end of this block. Inside the block
        // both entries are called, giving 2.
        engine::Subscription token = Client().ReplyModifyMoneyEvent.Subscribe(same);
        Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
        EXPECT_EQ(calls, 2);
    }
    Client().RaiseReplyModifyMoneyEvent(ModifyResult::Success);
    // Only the plain entry is left and adds one call: 2 + 1 = 3. The total would stay at 2 if the
    // token had removed both entries, and reach 4 if it had removed none.
    EXPECT_EQ(calls, 3);
}

TEST_F(ClientServiceTest, EverySubscriberReadsThePushFromItsOwnReadPosition) {
    auto buffer = std::make_shared<data::NetBuffer>();
    // Two 32-bit values, so a reader that starts at the beginning has 64 bits to read.
    buffer->WriteInt32(11);
    buffer->WriteInt32(22);
    std::vector<std::vector<int32_t>> read;
    auto reader = [&](const ClientService::PushBuffer& b) {
        // Each call opens its own row, so the result shows what each subscriber read. The
        // reference stays valid because no other row is added during the call.
        std::vector<int32_t>& values = read.emplace_back();
        // Reads while a whole value remains: 11 with 64 bits left, 22 with 32 left, then stops at
        // 0. If the subscribers shared one read position, the second would find nothing and its
        // row would be empty.
        while (b->BitsRemaining() >= 32)
            values.push_back(b->ReadInt32());
    };
    Client().PushPlayerDataEvent.Add(reader);
    Client().PushPlayerDataEvent.Add(reader);
    Client().RaisePushPlayerDataEvent(buffer);

    EXPECT_EQ(read, (std::vector<std::vector<int32_t>>{{11, 22}, {11, 22}}));
    EXPECT_EQ(buffer->Position(), 0u);  // the pushed buffer itself is left unread
}

TEST_F(ClientServiceTest, AnExceptionFromASubscriberReachesTheRaiser) {
    bool secondCalled = false;
    // The throwing callback has to be added first. Callbacks run in order, so the second one shows
    // whether the raise went on after the exception.
    Client().ReplyClaimDailyMissionEvent.Add(
        [](MissionResult) { throw std::runtime_error("handler failed"); });
    Client().ReplyClaimDailyMissionEvent.Add([&](MissionResult) { secondCalled = true; });
    // The exception passes through the raise to its caller and ends the round, so the remaining
    // subscribers are skipped. Whoever raises an event must be ready for what its subscribers
    // throw.
    EXPECT_THROW(Client().RaiseReplyClaimDailyMissionEvent(MissionResult::Success),
                 std::runtime_error);
    EXPECT_FALSE(secondCalled);
}

// Each Raise method reaches its own event and no other.
TEST_F(ClientServiceTest, EveryRaiseMethodRaisesItsOwnEvent) {
    ClientService& c = Client();
    std::vector<std::string> journal;

    // The events take different arguments and so have different types. Wrapping both actions in
    // functions without parameters lets one table and one loop handle them all.
    struct Case {
        std::string name;
        std::function<void()> subscribe;
        std::function<void()> raise;
    };
    // Builds the subscribing function without subscribing yet. The event is captured by reference
    // because it belongs to the facade, and the name by value because this parameter is gone by
    // the time the function is called.
    auto on = [&journal](auto& event, std::string name) {
        return [&event, &journal, name] {
            // The callback accepts any list of arguments, including none, as with ReplyWinBattle.
            // Only the fact that it was called is recorded.
            event.Add([&journal, name](auto&&...) { journal.push_back(name); });
        };
    };
    // One buffer serves the three push events, since its content plays no part here.
    const auto buffer = std::make_shared<data::NetBuffer>();
    // Each name is used twice, as the journal entry and to look up a ClientServiceMsgType value,
    // so it must match the enum's spelling exactly, with forms such as ReplyEquipmentUograde and
    // ReplayModifyPlayerEquipment. ReplyOpenGachabox and ReplyOpenGachaBox are two separate events
    // that differ in the case of one letter.
    const std::vector<Case> cases = {
        {"NotifyError", on(c.NotifyErrorEvent, "NotifyError"),
         [&] { c.RaiseNotifyErrorEvent(ServerError::InvalidSession); }},
        {"ReplyCreateAccount", on(c.ReplyCreateAccountEvent, "ReplyCreateAccount"),
         [&] { c.RaiseReplyCreateAccountEvent(AccountResult::Success, "uid"); }},
        {"ReplyLogin", on(c.ReplyLoginEvent, "ReplyLogin"),
         [&] { c.RaiseReplyLoginEvent(LoginResult::Success, "s"); }},
        {"ReplyLogout", on(c.ReplyLogoutEvent, "ReplyLogout"),
         [&] { c.RaiseReplyLogoutEvent(LoginResult::Success); }},
        {"ReplySetUsername", on(c.ReplySetUsernameEvent, "ReplySetUsername"),
         [&] { c.RaiseReplySetUsernameEvent(AccountResult::Success); }},
        {"ReplySetUserIcon", on(c.ReplySetUserIconEvent, "ReplySetUserIcon"),
         [&] { c.RaiseReplySetUserIconEvent(AccountResult::Success); }},
        {"PushPlayerData", on(c.PushPlayerDataEvent, "PushPlayerData"),
         [&] { c.RaisePushPlayerDataEvent(buffer); }},
        {"PushInventoryData", on(c.PushInventoryDataEvent, "PushInventoryData"),
         [&] { c.RaisePushInventoryDataEvent(buffer); }},
        {"PushStateData", on(c.PushStateDataEvent, "PushStateData"),
         [&] { c.RaisePushStateDataEvent(buffer); }},
        {"ReplyBuyShopItem", on(c.ReplyBuyShopItemEvent, "ReplyBuyShopItem"),
         [&] { c.RaiseReplyBuyShopItemEvent(InventoryResult::PurchaseFailed, "s", "e"); }},
        {"ReplyBuyItem", on(c.ReplyBuyItemEvent, "ReplyBuyItem"),
         [&] { c.RaiseReplyBuyItemEvent(InventoryResult::Success, data::ItemType::None, ""); }},
        {"ReplySelectCharacter", on(c.ReplySelectCharacterEvent, "ReplySelectCharacter"),
         [&] {
             c.RaiseReplySelectCharacterEvent(SelectionResult::Success, data::ItemType::None, "");
         }},
        {"ReplyStartStoryLevel", on(c.ReplyStartStoryLevelEvent, "ReplyStartStoryLevel"),
         [&] { c.RaiseReplyStartStoryLevelEvent(LevelResult::Success); }},
        {"ReplyEndStoryLevel", on(c.ReplyEndStoryLevelEvent, "ReplyEndStoryLevel"),
         [&] { c.RaiseReplyEndStoryLevelEvent(LevelResult::Success); }},
        {"ReplyStartEndlessLevel", on(c.ReplyStartEndlessLevelEvent, "ReplyStartEndlessLevel"),
         [&] { c.RaiseReplyStartEndlessLevelEvent(LevelResult::Success); }},
        {"ReplyEndEndlessLevel", on(c.ReplyEndEndlessLevelEvent, "ReplyEndEndlessLevel"),
         [&] { c.RaiseReplyEndEndlessLevelEvent(LevelResult::Success); }},
        {"ReplyReviveCharacter", on(c.ReplyReviveCharacterEvent, "ReplyReviveCharacter"),
         [&] { c.RaiseReplyReviveCharacterEvent(ReviveResult::Fail); }},
        {"ReplyGetViewAdCountDown", on(c.ReplyGetViewAdCountDownEvent, "ReplyGetViewAdCountDown"),
         [&] { c.RaiseReplyGetViewAdCountDownEvent(); }},
        {"ReplyViewAd", on(c.ReplyViewAdEvent, "ReplyViewAd"),
         [&] { c.RaiseReplyViewAdEvent(ViewAdResult::Finished, nullptr); }},
        {"ReplyOpenGachabox", on(c.ReplyOpenGachaboxEvent, "ReplyOpenGachabox"),
         [&] { c.RaiseReplyOpenGachaboxEvent(GachaboxResult::Success, nullptr); }},
        {"ReplyGetFreeGachaboxCountdown",
         on(c.ReplyGetFreeGachaboxCountdownEvent, "ReplyGetFreeGachaboxCountdown"),
         [&] { c.RaiseReplyGetFreeGachaboxCountdownEvent(GachaboxResult::Success, nullptr); }},
        {"ReplyOpenAdsGachabox", on(c.ReplyOpenAdsGachaboxEvent, "ReplyOpenAdsGachabox"),
         [&] { c.RaiseReplyOpenAdsGachaboxEvent(GachaboxResult::Success, 1, nullptr); }},
        {"ReplyClaimAdsGachaboxReward",
         on(c.ReplyClaimAdsGachaboxRewardEvent, "ReplyClaimAdsGachaboxReward"),
         [&] { c.RaiseReplyClaimAdsGachaboxRewardEvent(GachaboxResult::Success, nullptr); }},
        {"ReplySetTutorialState", on(c.ReplySetTutorialStateEvent, "ReplySetTutorialState"),
         [&] { c.RaiseReplySetTutorialStateEvent(MissionResult::Success, 5); }},
        {"ReplyGetTutorialState", on(c.ReplyGetTutorialStateEvent, "ReplyGetTutorialState"),
         [&] { c.RaiseReplyGetTutorialStateEvent(5); }},
        {"ReplySetTutorialFlag", on(c.ReplySetTutorialFlagEvent, "ReplySetTutorialFlag"),
         [&] { c.RaiseReplySetTutorialFlagEvent(MissionResult::Success, 1u); }},
        {"ReplyGetTutorialFlag", on(c.ReplyGetTutorialFlagEvent, "ReplyGetTutorialFlag"),
         [&] { c.RaiseReplyGetTutorialFlagEvent(1u); }},
        {"ReplyClaimDailyReward", on(c.ReplyClaimDailyRewardEvent, "ReplyClaimDailyReward"),
         [&] { c.RaiseReplyClaimDailyRewardEvent(DailyRewardResult::AlreadyClaimed, nullptr); }},
        {"ReplyClaimDailyMission", on(c.ReplyClaimDailyMissionEvent, "ReplyClaimDailyMission"),
         [&] { c.RaiseReplyClaimDailyMissionEvent(MissionResult::Success); }},
        {"ReplyClaimPlayerLevelReward",
         on(c.ReplyClaimPlayerLevelRewardEvent, "ReplyClaimPlayerLevelReward"),
         [&] { c.RaiseReplyClaimPlayerLevelRewardEvent(2, MissionResult::Success); }},
        {"ReplyOpenGachaBox", on(c.ReplyOpenGachaBoxEvent, "ReplyOpenGachaBox"),
         [&] { c.RaiseReplyOpenGachaBoxEvent(GachaboxResult::Success, nullptr); }},
        {"ReplyAddPlayerEmpircle", on(c.ReplyAddPlayerEmpircleEvent, "ReplyAddPlayerEmpircle"),
         [&] { c.RaiseReplyAddPlayerEmpircleEvent(); }},
        {"ReplayModifyPlayerEquipment",
         on(c.ReplayModifyPlayerEquipmentEvent, "ReplayModifyPlayerEquipment"),
         [&] { c.RaiseReplayModifyPlayerEquipmentEvent(ModifyResult::Add, Enum_EquipType::none); }},
        {"ReplyModifyEquipment", on(c.ReplyModifyEquipmentEvent, "ReplyModifyEquipment"),
         [&] { c.RaiseReplyModifyEquipmentEvent(ModifyResult::Success); }},
        {"ReplyEquipmentUograde", on(c.ReplyEquipmentUogradeEvent, "ReplyEquipmentUograde"),
         [&] { c.RaiseReplyEquipmentUogradeEvent(ModifyResult::Success); }},
        {"ReplyModifyMoney", on(c.ReplyModifyMoneyEvent, "ReplyModifyMoney"),
         [&] { c.RaiseReplyModifyMoneyEvent(ModifyResult::Success); }},
        {"ReplyFetchFreeGachaBox", on(c.ReplyFetchFreeGachaBoxEvent, "ReplyFetchFreeGachaBox"),
         [&] { c.RaiseReplyFetchFreeGachaBoxEvent(ModifyResult::Success); }},
        {"ReplyFetchDayBattleGachaBox",
         on(c.ReplyFetchDayBattleGachaBoxEvent, "ReplyFetchDayBattleGachaBox"),
         [&] { c.RaiseReplyFetchDayBattleGachaBoxEvent(ModifyResult::Success); }},
        {"ReplyWinBattle", on(c.ReplyWinBattleEvent, "ReplyWinBattle"),
         [&] { c.RaiseReplyWinBattleEvent(); }},
        {"ReplyRefreshGachaBox", on(c.ReplyRefreshGachaBoxEvent, "ReplyRefreshGachaBox"),
         [&] { c.RaiseReplyRefreshGachaBoxEvent(); }},
        {"ReplyDelBattleGachaBox", on(c.ReplyDelBattleGachaBoxEvent, "ReplyDelBattleGachaBox"),
         [&] { c.RaiseReplyDelBattleGachaBoxEvent("b"); }},
        {"ReplyFetchLuckyPlate", on(c.ReplyFetchLuckyPlateEvent, "ReplyFetchLuckyPlate"),
         [&] { c.RaiseReplyFetchLuckyPlateEvent(nullptr); }},
        {"ReplyModifyLuckyPlate", on(c.ReplyModifyLuckyPlateEvent, "ReplyModifyLuckyPlate"),
         [&] { c.RaiseReplyModifyLuckyPlateEvent(LuckyPlateResult::Refresh); }},
        {"ReplyModifyDayReward", on(c.ReplyModifyDayRewardEvent, "ReplyModifyDayReward"),
         [&] { c.RaiseReplyModifyDayRewardEvent(DayRewardResult::Reset); }},
        {"RelayModifyFreeGold", on(c.RelayModifyFreeGoldEvent, "RelayModifyFreeGold"),
         [&] { c.RaiseRelayModifyFreeGoldEvent("g", ModifyResult::Fail); }},
        {"RelayModifyPlayerIconAndName",
         on(c.RelayModifyPlayerIconAndNameEvent, "RelayModifyPlayerIconAndName"),
         [&] { c.RaiseRelayModifyPlayerIconAndNameEvent(ModifyPlayerResult::All); }},
        {"RelayPurchaseEquipment", on(c.RelayPurchaseEquipmentEvent, "RelayPurchaseEquipment"),
         [&] { c.RaiseRelayPurchaseEquipmentEvent(ModifyResult::Success); }},
    };
    // Catches a row lost from the table. A new event needs both a row and a higher number here;
    // the count alone does not notice an event that has no row.
    ASSERT_EQ(cases.size(), 47u);
    // Everything is subscribed before anything is raised. If each case subscribed just before its
    // own raise, a method that also raised a later event would go unnoticed.
    for (const Case& entry : cases)
        entry.subscribe();
    for (const Case& entry : cases) {
        // Leaves only the calls made by this case's raise for the comparison below.
        journal.clear();
        entry.raise();
        // Compares the whole journal, so a missing call, a wrong event and an extra event all
        // fail. The name is added to the message because the loop runs through all the cases.
        EXPECT_EQ(journal, std::vector<std::string>{entry.name}) << entry.name;
        // The message id of the event's network handler carries the same name.
        EXPECT_TRUE(engine::EnumFromString<ClientServiceMsgType>(entry.name)) << entry.name;
    }
}

TEST_F(ClientServiceTest, RepliesCarryTheirRecords) {
    // Created as a changeable record so that a reward can be added, then passed on as a pointer to
    // const, through which subscribers can read it but not change it.
    auto reply = std::make_shared<RewardReplyMessage>();
    reply->Rewards.emplace_back(data::ItemType::Currency, "1", 300);
    std::shared_ptr<const RewardReplyMessage> got;
    // Starts with a value other than the one raised, so the check below cannot pass unless the
    // callback ran.
    DailyRewardResult result = DailyRewardResult::NeedOnline;
    Client().ReplyClaimDailyRewardEvent.Add(
        [&](DailyRewardResult r, const std::shared_ptr<const RewardReplyMessage>& m) {
            result = r;
            got = m;
        });
    Client().RaiseReplyClaimDailyRewardEvent(DailyRewardResult::Success, reply);
    EXPECT_EQ(result, DailyRewardResult::Success);
    // Compares pointers, not contents: the subscriber receives the very record that was raised,
    // not a copy of it. Keeping the shared pointer also keeps the record alive after the raise.
    EXPECT_EQ(got, reply);
}

TEST_F(ClientServiceTest, TheRequestInterfaceIsWhatTheHostSets) {
    // A queue with nothing behind it is enough to see that requests go where the host said.
    class Sink final : public IServerService {
    public:
        // Counts the one request this test sends; the other methods have empty bodies, so a
        // request that went astray would leave this at 0.
        int playerRequests = 0;
        void CreateAccount(const std::string&, const std::string&) override {}
        void Login(const std::string&, const std::string&) override {}
        void Logout() override {}
        void SetUsername(const std::string&) override {}
        void SetUserIcon(const std::string&) override {}
        void GetPlayerData() override { ++playerRequests; }
        void GetInventoryData() override {}
        void GetStateData() override {}
        void BuyShopItem(const std::string&) override {}
        void BuyItem(data::ItemType, const std::string&, bool) override {}
        void SelectCharacter(data::ItemType, const std::string&) override {}
        void StartStoryLevel(int32_t) override {}
        void EndStoryLevel(std::shared_ptr<const LevelEndMessage>) override {}
        void StartEndlessLevel(const std::string&) override {}
        void EndEndlessLevel(std::shared_ptr<const LevelEndMessage>) override {}
        void SetTutorialState(int32_t) override {}
        void GetTutorialState() override {}
        void SetTutorialFlag(uint32_t) override {}
        void GetTutorialFlag() override {}
        void ClaimDailyReward() override {}
        void ClaimDailyMission(int32_t) override {}
        void ClaimPlayerLevelReward(int32_t) override {}
        void ModifyLevelState(int32_t) override {}
        void ModifyLevelStateDetail(int32_t, bool, bool, int32_t) override {}
        void ModifyUnlockLevel(int32_t) override {}
        void OpenGachaBox(std::shared_ptr<const data::ShopItemData>, const std::string&) override {}
        void AddPlayerEmpircle(int32_t) override {}
        void FetchFreeGachaBox() override {}
        void FetchLuckyPlateReward(std::shared_ptr<const data::LuckyPlateItem>) override {}
        void ModifyFreeGold(const std::string&, core::DateTime) override {}
        void ModifyPlayerIconAndName(const std::string&, const std::string&) override {}
        void RefreshRank(std::shared_ptr<const RankDataMessage>) override {}
        void ModifyMoney(data::CurrencyType, int32_t) override {}
        void AddByNewGachaBoxConfig(std::shared_ptr<const data::NewGachaBoxConfig>) override {}
        void ModifiResetData() override {}
    };
    // Declared before the queue that forwards to it. The counter is read from this object at the
    // end, so the queue has to call this very instance.
    Sink server;
    auto queue = std::make_shared<ServerServiceWrapper>(server);
    // Until this call ServerService() is null, as the first test shows, so a host has to set it
    // before requests are made.
    Client().SetServerService(queue);
    Client().ServerService()->GetPlayerData();
    // The request is only stored at this point. The wrapper makes no call into the server until
    // its queue is run.
    EXPECT_EQ(server.playerRequests, 0);
    // Carries out the stored request within this call, so the counter can be checked on the next
    // line without waiting.
    queue->RunQueue();
    EXPECT_EQ(server.playerRequests, 1);
}

TEST_F(ClientServiceTest, NetworkHandlersAreFiledByMessageId) {
    int pushes = 0;
    // Handlers are filed under the plain 16-bit number of the message type, not under the enum
    // itself.
    const auto id = static_cast<uint16_t>(ClientServiceMsgType::PushPlayerData);
    Client().RegisterHandler(id, [&](const ClientService::PushBuffer&) { ++pushes; });
    Client().RegisterHandler(1, nullptr);  // nothing to file
    // One entry, not two: registering a null handler is accepted but files nothing. Stopping here
    // on a wrong count avoids calling a handler that was never filed.
    ASSERT_EQ(Client().Handlers().Count(), 1);
    // Fetches the handler by its id and calls it directly with an empty buffer. No network message
    // is involved, so the test covers the filing and the lookup, not the reading of messages.
    Client().Handlers().GetHandler(id)(std::make_shared<data::NetBuffer>());
    EXPECT_EQ(pushes, 1);
}

}  // namespace
