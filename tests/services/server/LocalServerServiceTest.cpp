/*
 * Runs the local server service through a player's session: start-up, the first login of a day,
 * ranking updates, adverts, missions, the midnight reset and quitting. A test gets its server from
 * StartServer, edits the player, state or inventory document in place, calls one operation and
 * then inspects the same documents. PushRecorder lists by name what reached the client, storage_
 * counts how often a document was marked for saving, and log_ holds the messages. The clock comes
 * from seams_, and the dates used here take it to stand on 10 May 2024. Whatever an operation
 * reads has to be set before it is called, and recorders and cleared marks come last so that
 * start-up does not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/TimeSpan.h"
#include "data/message/InventoryMessageEx.h"
#include "data/message/PlayerMessage.h"
#include "data/message/StateMessageEx.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "platform/ads/AdvertisementManager.h"
#include "services/ServerTestSupport.h"
#include "services/server/ServerServiceWrapper.h"

namespace {

using core::DateTime;
using core::TimeSpan;
using data::RankItemData;
using engine::LogType;
using servertest::Noon;
using servertest::PushRecorder;
using services::ClientService;
using services::LocalServerService;

// Takes gold before rank, while the constructor takes rank before gold. Row("me", 300, true) is
// therefore the local player's row with 300 gold and rank 0.
std::shared_ptr<RankItemData> Row(const std::string& name, int32_t gold, bool local = false,
                                  int32_t rank = 0) {
    return std::make_shared<RankItemData>("icon", name, rank, gold, local);
}

class LocalServerServiceTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        AddSceneServices();
    }

    // A started server whose player last played the day before.
    LocalServerService& ServerOfYesterday() {
        LocalServerService& server = StartServer();
        // BeginGame chooses between an ordinary login and a new day by this date, then overwrites
        // it with the present time. It therefore has to be set after the start and before
        // BeginGame.
        server.PlayerDoc()->SetLastLogin(Noon(2024, 5, 9));
        return server;
    }

    // The ranking State holds, by rank key.
    static std::map<int32_t, std::shared_ptr<RankItemData>> Ranking(const LocalServerService& s) {
        // The ordered map makes callers walk the rows from rank key 1 upwards, whatever order the
        // document's own dictionary has. The rows are shared, not cloned, so they show the
        // server's current values.
        std::map<int32_t, std::shared_ptr<RankItemData>> rows;
        for (const auto& [key, row] : *s.StateDoc()->RankDataItems())
            rows[key] = row;
        return rows;
    }

    // Swaps in a new dictionary keyed by position, the first row getting key 1. The ranks inside
    // the rows are left as built, usually 0, so a test can tell that the server assigned them.
    static void SetRanking(LocalServerService& server,
                           const std::vector<std::shared_ptr<RankItemData>>& rows) {
        auto ranking = std::make_shared<data::RecordsByInt<RankItemData>>();
        for (std::size_t i = 0; i < rows.size(); ++i)
            ranking->Add(static_cast<int32_t>(i + 1), rows[i]);
        server.StateDoc()->SetRankDataItems(ranking);
    }
};

TEST_F(LocalServerServiceTest, InitTakesTheStoredDocumentsTablesAndProductsOnce) {
    // The last expectation looks for a warning, so warnings have to pass the logger before the
    // server starts.
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    LocalServerService& server = StartServer();
    ASSERT_TRUE(server.IsInitialized());
    // These compare the document handles, not their contents: the server has to work on the very
    // objects the storage holds.
    EXPECT_EQ(server.PlayerDoc(), storage_->FindPlayer());
    EXPECT_EQ(server.InventoryDoc(), storage_->FindInventory());
    EXPECT_EQ(server.StateDoc(), storage_->FindState());
    EXPECT_TRUE(data::GameDataSet::Instance().IsInitialized());
    platform::ServiceProviderManager* bridge = platform::ServiceProviderManager::Instance();
    ASSERT_NE(bridge, nullptr);
    const int32_t products = bridge->Products().Count();
    // Without this check, an empty product table and an empty bridge would agree at 0 and the next
    // comparison would prove nothing.
    EXPECT_GT(products, 0);
    EXPECT_EQ(products, data::GameDataSet::Instance().productDataDictionary.Count());
    // The purchase callbacks listen to the bridge: a store report is answered.
    std::vector<std::string> answered;
    const engine::Subscription replies = ClientService::Instance().ReplyBuyShopItemEvent.Subscribe(
        [&](services::InventoryResult, const std::string& id, const std::string&) {
            answered.push_back(id);
        });
    // The store reports its product id, while the reply carries the id of the shop item sold under
    // it. The one-element list also shows that a single report is answered once.
    bridge->OnPurchaseSucceeded({"Product_RemoveAds", ""});
    EXPECT_EQ(answered, std::vector<std::string>{"shop_remove_ads"});

    // A second Init has to stop at a warning. Loading again would replace documents already in
    // use, and registering again would change the product count taken above.
    server.Init();
    EXPECT_EQ(storage_->LoadCount(), 1);
    EXPECT_EQ(bridge->Products().Count(), products);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Init called again"));
}

TEST_F(LocalServerServiceTest, WithoutBridgeOrInstalledStorageInitSaysSoAndStillRuns) {
    // Both the bridge and the storage provider have to go before StartServer, because the server
    // looks for them while it starts.
    engine::Lifecycle::DestroyImmediate(*platform::ServiceProviderManager::Instance());
    services::LocalServerService::SetStorageProvider(nullptr);
    core::TarnelLogger::SetLogLevel(core::TarnelLogger::LogLevel::Warn);
    LocalServerService& server = StartServer();
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Can not find PlatformManager instance"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "kept in memory only"));
    // A new player from the new-user table.
    ASSERT_NE(server.PlayerDoc(), nullptr);
    EXPECT_EQ(server.PlayerDoc()->Username(), core::OptionalString("Player"));
    // The missing parts cost a warning and an error but do not block play: BeginGame runs on the
    // in-memory documents and is counted.
    server.BeginGame();
    EXPECT_EQ(server.BeginGameCount(), 1);
}

TEST_F(LocalServerServiceTest, DocumentRequestsPushWholeDocumentsThenEmptyMasks) {
    LocalServerService& server = StartServer();
    // The wrapper only queues the calls made through the client. Nothing reaches the server until
    // RunQueue, which then handles them in the order they were made, state before player.
    auto wrapper = std::make_shared<services::ServerServiceWrapper>(server);
    ClientService::Instance().SetServerService(wrapper);
    PushRecorder pushes(ClientService::Instance());

    ClientService::Instance().ServerService()->GetStateData();
    ClientService::Instance().ServerService()->GetPlayerData();
    EXPECT_TRUE(pushes.names.empty()) << "a queued request waits for the host's run";
    wrapper->RunQueue();
    ASSERT_EQ(pushes.names, (std::vector<std::string>{"state", "player"}));
    // Reading into a new message shows that the first push is complete by itself and needs no
    // earlier data on the client.
    data::StateMessageEx stateCopy;
    stateCopy.Deserialize(*pushes.buffers[0]);
    EXPECT_TRUE(stateCopy.LevelChapterStates()->ContainsKey(101));
    data::PlayerMessage playerCopy;
    playerCopy.Deserialize(*pushes.buffers[1]);
    EXPECT_EQ(playerCopy.Gold(), server.PlayerDoc()->Gold());
    EXPECT_EQ(playerCopy.SelectedCharacter(), server.PlayerDoc()->SelectedCharacter());

    // Nothing changes between the two rounds, so the second pushes have nothing to report and
    // start with a zero mask. State writes its mask as one byte and Player as a 32-bit integer,
    // hence the different reads.
    pushes.Clear();
    ClientService::Instance().ServerService()->GetStateData();
    ClientService::Instance().ServerService()->GetPlayerData();
    wrapper->RunQueue();
    ASSERT_EQ(pushes.names.size(), 2u);
    EXPECT_EQ(pushes.buffers[0]->ReadByte(), 0) << "State's mask";
    EXPECT_EQ(pushes.buffers[1]->ReadInt32(), 0) << "Player's mask";
}

TEST_F(LocalServerServiceTest, BeginGameOnTheSameDaySavesAndPushesWithoutAReset) {
    LocalServerService& server = StartServer();
    // Two hours back is still the same calendar day as long as the fixture's clock stands at 02:00
    // or later.
    server.PlayerDoc()->SetLastLogin(seams_->Now() - TimeSpan::FromHours(2));
    PushRecorder pushes(ClientService::Instance());
    // Drops the marks made during start-up, so the counts below belong to BeginGame alone.
    storage_->ClearMarks();

    server.BeginGame();

    EXPECT_EQ(pushes.names, (std::vector<std::string>{"player", "state", "inventory"}));
    // At least one mark is asked for, not exactly one, so BeginGame is free to save a document at
    // more than one step.
    EXPECT_GE(storage_->MarkCounts().player, 1);
    EXPECT_GE(storage_->MarkCounts().state, 1);
    EXPECT_GE(storage_->MarkCounts().inventory, 1);
    EXPECT_EQ(server.PlayerDoc()->LastLogin(), seams_->Now());
    EXPECT_FALSE(server.PlayerDoc()->ResetData());
    // Daily missions are drawn as part of the day change, so a login on the same day leaves the
    // list as empty as it was.
    EXPECT_EQ(server.StateDoc()->DailyMissions()->Count(), 0);

    // The first pushes carry the whole documents.
    data::PlayerMessage player;
    // First is used because a later push of the same name may hold only the changes since this
    // one.
    player.Deserialize(*pushes.First("player"));
    EXPECT_EQ(player.Username(), server.PlayerDoc()->Username());
    EXPECT_EQ(player.Gold(), server.PlayerDoc()->Gold());
    data::StateMessageEx state;
    state.Deserialize(*pushes.First("state"));
    EXPECT_EQ(state.AdItemStates()->Count(),
              data::GameDataSet::Instance().advertisementItemDictionary.Count());
    EXPECT_EQ(state.LevelChapterStates()->Count(),
              server.StateDoc()->LevelChapterStates()->Count());
    data::InventoryMessageEx inventory;
    inventory.Deserialize(*pushes.First("inventory"));
    EXPECT_EQ(inventory.CharacterItems()->Count(),
              server.InventoryDoc()->CharacterItems()->Count());
}

TEST_F(LocalServerServiceTest, ANewDayResetsBeforeLastLoginChanges) {
    LocalServerService& server = ServerOfYesterday();
    data::Player& player = *server.PlayerDoc();
    // Seven signed days with the last claim yesterday meet the condition for a new sign-in week.
    // The box index is moved to 4 so that its return to 1 is visible.
    player.SetSignDays(7);
    player.SetLastSignTime(Noon(2024, 5, 9));
    player.SetFreeGachaBoxIndex(4);
    SetRanking(server, {Row("cpu1", 1000), Row("me", 300, true), Row("cpu2", 200)});
    // The login date has to be caught inside the callback. Once BeginGame has returned it already
    // shows the new time, and the order of the two steps could no longer be seen.
    DateTime lastLoginAtNotice;
    int notices = 0;
    auto watch = ClientService::Instance().ReplyModifyDayRewardEvent.Subscribe(
        [&](services::DayRewardResult result) {
            EXPECT_EQ(result, services::DayRewardResult::Reset);
            lastLoginAtNotice = server.PlayerDoc()->LastLogin();
            ++notices;
        });
    PushRecorder pushes(ClientService::Instance());

    // Eight entries are expected: state and player for the ranking, the dayReward notice, one
    // player push for the free box, one for the sign-in week, and the three begin-game pushes.
    server.BeginGame();

    // Each step pushes what it changed before the next one runs: ranking, notice, free box,
    // sign-in week, then the begin-game pushes.
    EXPECT_EQ(pushes.names, (std::vector<std::string>{"state", "player", "dayReward", "player",
                                                      "player", "player", "state", "inventory"}));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(lastLoginAtNotice, Noon(2024, 5, 9));
    EXPECT_EQ(player.LastLogin(), seams_->Now());
    EXPECT_TRUE(player.ResetData());
    EXPECT_EQ(player.SignDays(), 0);
    EXPECT_TRUE(player.FreeReviveFlag());
    EXPECT_EQ(player.FreeGachaBoxIndex(), 1);
    // The free box is dated 06:00 on the current day, not the moment of the login.
    EXPECT_EQ(player.FreeGachaBoxDate(), DateTime(2024, 5, 10, 6, 0, 0, core::DateTimeKind::Local));

    // Ranking: computers grew within 5 % to 15 %, the player's row stayed, ranks follow gold.
    const auto ranking = Ranking(server);
    ASSERT_EQ(ranking.size(), 3u);
    // Old gold is looked up by name because growth may move a row to another rank key.
    const std::map<std::string, int32_t> before = {{"cpu1", 1000}, {"me", 300}, {"cpu2", 200}};
    // Starting from the largest value lets the first row pass the descending check.
    int32_t previousGold = std::numeric_limits<int32_t>::max();
    for (const auto& [key, row] : ranking) {
        EXPECT_EQ(row->Rank(), key);
        EXPECT_LE(row->Gold(), previousGold);
        previousGold = row->Gold();
        const int32_t old = before.at(row->Name().Value());
        if (row->IsLocalPlayer()) {
            EXPECT_EQ(row->Gold(), old);
        } else {
            // The growth is random, so only its limits are checked: cpu1 ends at about 1050 to
            // 1150 and cpu2 at about 210 to 230. Taking the limits from GrowRankGold makes them
            // truncate in the same way as the server's result.
            EXPECT_GE(row->Gold(), LocalServerService::GrowRankGold(old, 0.05f));
            EXPECT_LE(row->Gold(), LocalServerService::GrowRankGold(old, 0.15f));
        }
    }
    // The player's 300 lies above the most cpu2 can reach, about 230, and below the least cpu1 can
    // reach, about 1050. Rank 2 therefore holds for every random growth.
    EXPECT_EQ(player.LocalPlayerRank()->Rank(), 2);
    EXPECT_EQ(player.LocalPlayerRank()->Gold(), 300);
    EXPECT_EQ(player.LocalPlayerRank()->Name(), player.Username());

    // One daily mission per group, each with a live objective.
    const auto& groups = data::GameDataSet::Instance().dailyMissionGroupDictionary;
    ASSERT_GT(groups.Count(), 0);
    const auto& daily = *server.StateDoc()->DailyMissions();
    EXPECT_EQ(daily.Count(), groups.Count());
    // The number of missions already equals the number of groups. If two missions shared a type
    // the set would be smaller, so equal sizes mean that no type was drawn twice.
    std::set<data::DailyMissionType> drawnTypes;
    for (const auto& [id, message] : daily) {
        auto row = data::GameDataSet::Instance().GetDailyMissionData(id);
        ASSERT_NE(row, nullptr);
        drawnTypes.insert(row->MissionType);
        // An objective is found by the address of its message, so this also shows that it is tied
        // to the entry in the list and not to a copy.
        EXPECT_NE(server.GetObjectiveManager()->FindWithTag(message.get()), nullptr) << id;
    }
    EXPECT_EQ(drawnTypes.size(), static_cast<std::size_t>(groups.Count()));
}

TEST_F(LocalServerServiceTest, ARankingWithoutThePlayerKeepsItsLengthAndSaturates) {
    LocalServerService& server = ServerOfYesterday();
    // The list below lacks the player, so this row competes for a place in it. With 1 gold it is
    // beaten even by b, which grows from 40 to at least 42, and the list keeps its three rows.
    server.PlayerDoc()->SetLocalPlayerRank(Row("me", 1, true, 9));
    // Even the smallest growth of 5 % takes the first row past the largest int32_t, so its gold
    // has to stop at that limit and not wrap to a negative number.
    SetRanking(server,
               {Row("rich", std::numeric_limits<int32_t>::max() - 10), Row("a", 50), Row("b", 40)});

    server.BeginGame();

    const auto ranking = Ranking(server);
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking.at(1)->Name(), core::OptionalString("rich"));
    EXPECT_EQ(ranking.at(1)->Gold(), std::numeric_limits<int32_t>::max());
    for (const auto& [key, row] : ranking)
        EXPECT_FALSE(row->IsLocalPlayer()) << "the player's row had the lowest gold";
    // The player's row was dropped from the list and keeps the rank it had.
    EXPECT_EQ(server.PlayerDoc()->LocalPlayerRank()->Rank(), 9);
    EXPECT_EQ(server.PlayerDoc()->LocalPlayerRank()->Gold(), 1);
}

TEST_F(LocalServerServiceTest, AnEmptyRankingOnlyFlagsTheNewDay) {
    LocalServerService& server = ServerOfYesterday();
    const auto before = server.StateDoc()->RankDataItems();
    server.BeginGame();
    EXPECT_TRUE(server.PlayerDoc()->ResetData());
    // The handle is compared, so an empty ranking must not even be replaced by another empty
    // dictionary.
    EXPECT_EQ(server.StateDoc()->RankDataItems(), before);
    EXPECT_EQ(before->Count(), 0);
}

TEST_F(LocalServerServiceTest, GrownGoldIsTruncatedAndHeldInRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Results are cut towards zero: 7 x 1.1 = 7.7 gives 7, and -3 x 1.5 = -4.5 gives -4, where
    // rounding down would give -5. 2'100'000'000 x 1.1 = 2'310'000'000 exceeds the int32_t maximum
    // of 2'147'483'647 and is held there, and kMin is held at the lower end.
    const struct {
        int32_t gold;
        float growth;
        int32_t expected;
    } cases[] = {
        {100, 0.25f, 125},
        {7, 0.1f, 7},
        {3, 0.5f, 4},
        {-3, 0.5f, -4},
        {0, 0.15f, 0},
        {kMax, 0.05f, kMax},
        {2'100'000'000, 0.1f, kMax},
        {kMin, 0.1f, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalServerService::GrowRankGold(c.gold, c.growth), c.expected)
            << c.gold << " x " << c.growth;
}

TEST_F(LocalServerServiceTest, TheSignInWeekStartsOverOnlyAfterSevenDays) {
    LocalServerService& server = StartServer();
    data::Player& player = *server.PlayerDoc();
    // A new week needs both seven claimed days and a last claim on an earlier day. The first case
    // meets both; the others each miss one, such as nine days with a claim dated tomorrow.
    const struct {
        int32_t signDays;
        DateTime lastSign;
        int32_t expectedDays;
        bool expectedFlag;
    } cases[] = {
        {7, Noon(2024, 5, 9), 0, true},
        {6, Noon(2024, 5, 1), 6, false},   // fewer than seven, however long ago
        {9, Noon(2024, 5, 11), 9, false},  // a claim dated in the future
        {7, seams_->Now() - TimeSpan::FromHours(1), 7, false},  // claimed today
    };
    for (const auto& c : cases) {
        // One player serves all cases, so every field is written again each time. Without clearing
        // the revive flag, the true left by the first case would fail the next one.
        player.SetSignDays(c.signDays);
        player.SetLastSignTime(c.lastSign);
        player.SetFreeReviveFlag(false);
        // DailyReset is called directly, so the cases do not depend on the last login date.
        server.DailyReset();
        EXPECT_EQ(player.SignDays(), c.expectedDays) << c.signDays;
        EXPECT_EQ(player.FreeReviveFlag(), c.expectedFlag) << c.signDays;
    }
}

TEST_F(LocalServerServiceTest, QuittingMarksAllThreeDocumentsBeforeTheStorageStops) {
    LocalServerService& server = StartServer();
    server.BeginGame();
    // BeginGame has marked the documents too. Clearing the marks here makes the exact counts of 1
    // below belong to EndGame and Shutdown together.
    storage_->ClearMarks();
    PushRecorder pushes(ClientService::Instance());

    server.EndGame();
    server.Shutdown();

    EXPECT_EQ(storage_->MarkCounts().player, 1);
    EXPECT_EQ(storage_->MarkCounts().inventory, 1);
    EXPECT_EQ(storage_->MarkCounts().state, 1);
    // Counts marks that arrive once the storage has stopped. The order of the shutdown steps
    // matters here: the documents are marked first, then the storage is stopped.
    EXPECT_EQ(storage_->MarkCounts().afterShutdown, 0);
    EXPECT_TRUE(storage_->IsShutDown());
    EXPECT_EQ(server.GetObjectiveManager(), nullptr);
    // Late calls have to do nothing after Shutdown. The recorder was attached before EndGame, so
    // the empty list also shows that quitting itself pushes nothing.
    server.SyncPlayer();
    server.SavePlayer();
    EXPECT_TRUE(pushes.names.empty());
    EXPECT_EQ(storage_->MarkCounts().afterShutdown, 0);
}

TEST_F(LocalServerServiceTest, TheMidnightCountdownResetsAndRearms) {
    // Ten seconds before midnight. The time has to be set before the countdown is armed, since the
    // wait is worked out from it.
    seams_->SetNow(DateTime(2024, 5, 10, 23, 59, 50, core::DateTimeKind::Local));
    LocalServerService& server = StartServer();
    server.DailyResetCountdownTask();
    ASSERT_TRUE(server.DailyResetArmed());
    PushRecorder pushes(ClientService::Instance());

    // Five of the ten seconds have passed, so nothing may happen yet. The next frame brings the
    // total to eleven and crosses the limit.
    Frame(5.0);
    EXPECT_TRUE(pushes.names.empty());
    // Frame time and the clock are moved separately. The clock has to show the new day before the
    // countdown fires, as the reset and the next countdown go by it.
    seams_->SetNow(DateTime(2024, 5, 11, 0, 0, 1, core::DateTimeKind::Local));
    Frame(6.0);

    ASSERT_FALSE(pushes.names.empty());
    EXPECT_EQ(std::count(pushes.names.begin(), pushes.names.end(), "dayReward"), 1);
    // The reset steps push first, so only the last three entries are compared. Their order,
    // inventory, player, state, differs from that of BeginGame.
    const std::vector<std::string> tail(pushes.names.end() - 3, pushes.names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"inventory", "player", "state"}));
    EXPECT_TRUE(server.PlayerDoc()->ResetData());
    EXPECT_TRUE(server.DailyResetArmed()) << "the next midnight is armed";
}

TEST_F(LocalServerServiceTest, AdvertStatesAreAddedAndFinishedCountdownsComplete) {
    LocalServerService& server = StartServer();
    auto& ads = data::GameDataSet::Instance().advertisementItemDictionary;
    auto addRow = [&](const std::string& id, core::TimeSpan countdown) {
        auto row = std::make_shared<data::AdvertisementItem>();
        row->ItemID = id;
        row->EnableCountdown = true;
        row->CountDown = countdown;
        ads.Set(id, row);
    };
    // Both adverts below started two hours ago. A countdown of one hour is over by then, while one
    // of three hours has an hour left.
    addRow("cd.done", TimeSpan::FromHours(1));
    addRow("cd.running", TimeSpan::FromHours(3));
    auto& states = *server.StateDoc()->AdItemStates();
    for (const char* id : {"cd.done", "cd.running"}) {
        auto saved = std::make_shared<data::AdvertisementItemState>();
        saved->SetItemID(id);
        saved->SetViewCount(2);
        saved->SetStartTime(seams_->Now() - TimeSpan::FromHours(2));
        saved->SetItemState(data::AdsItemSate::CountDown);
        states.Add(id, saved);
    }

    server.BeginInitAd();

    EXPECT_EQ(states.At("cd.done")->ItemState(), data::AdsItemSate::CountDownComplete);
    EXPECT_EQ(states.At("cd.running")->ItemState(), data::AdsItemSate::CountDown);
    // Each table row now has a state: the two saved ones were kept and the rest were added.
    EXPECT_EQ(states.Count(), ads.Count());
    for (const auto& [id, row] : ads) {
        // Matches ids that begin with "cd.". Those two had saved states, and the checks below are
        // for states the server created.
        if (id.rfind("cd.", 0) == 0)
            continue;
        const auto& added = states.At(id);
        EXPECT_EQ(added->ViewCount(), 0) << id;
        EXPECT_EQ(added->StartTime(), DateTime()) << id;
        // An advert that was never viewed counts as having finished its countdown, so it does not
        // start out waiting.
        EXPECT_EQ(added->ItemState(), data::AdsItemSate::CountDownComplete) << id;
    }
    EXPECT_NE(engine::FindObjectOfType<platform::AdvertisementManager>(), nullptr);
}

TEST_F(LocalServerServiceTest, MissionListsFollowTheTablesAndOpenMissionsGetObjectives) {
    LocalServerService& server = StartServer();
    const data::GameDataSet& tables = data::GameDataSet::Instance();
    // Both tables need rows, or the loops below would pass without checking anything.
    ASSERT_GT(tables.avatarMissionDic.Count(), 0);
    ASSERT_GT(tables.achievementMissionDataDictionary.Count(), 0);
    // This id is meant to have no row in the avatar table, so the entry should be dropped when the
    // list is matched to the table.
    auto stale = std::make_shared<data::MissionMessage>();
    stale->SetMissionID(987654);
    server.StateDoc()->AvatarMissions()->Add(987654, stale);
    // An achievement whose last level is done.
    const auto& [doneKey, doneRow] = *tables.achievementMissionDataDictionary.begin();
    auto done = std::make_shared<data::LevelMissionMessage>();
    done->SetMissionID(doneRow->MissionID);
    done->SetLevel(doneRow->MaxLevel);
    done->SetState(data::MissionState::Completed);
    server.StateDoc()->AchievementMissions()->Add(doneKey, done);

    server.BeginGame();

    const auto& avatars = *server.StateDoc()->AvatarMissions();
    EXPECT_FALSE(avatars.ContainsKey(987654));
    EXPECT_EQ(avatars.Count(), tables.avatarMissionDic.Count());
    for (const auto& [key, row] : tables.avatarMissionDic) {
        ASSERT_TRUE(avatars.ContainsKey(key));
        EXPECT_EQ(avatars.At(key)->CurrentValue(), 0);
        // A row whose KPI type has no configuration keeps its entry but gets no objective, so the
        // objective is asked for only where a configuration exists.
        if (tables.GetKPIConfig(row->Type)) {
            EXPECT_NE(server.GetObjectiveManager()->FindWithTag(avatars.At(key).get()), nullptr);
        }
    }
    const auto& achievements = *server.StateDoc()->AchievementMissions();
    EXPECT_EQ(achievements.Count(), tables.achievementMissionDataDictionary.Count());
    // The saved message itself has to stay in the list. A replacement would lose the finished
    // level and open the achievement again.
    EXPECT_EQ(achievements.At(doneKey), done);
    EXPECT_EQ(server.GetObjectiveManager()->FindWithTag(done.get()), nullptr);
    for (const auto& [key, row] : tables.achievementMissionDataDictionary) {
        if (key == doneKey)
            continue;
        EXPECT_EQ(achievements.At(key)->Level(), 0);
        // A new achievement starts from its row's initial value, unlike the avatar missions above,
        // which start from 0.
        EXPECT_EQ(achievements.At(key)->CurrentValue(), row->InitialValue);
    }
}

TEST_F(LocalServerServiceTest, TheDailyDrawFollowsTheSeed) {
    auto draw = [&] {
        // Each run needs a new server so that the draw starts again from the seed. References to
        // the previous server must not be used after this call.
        LocalServerService::ResetForTests();
        LocalServerService& server = StartServer();
        std::vector<int32_t> ids;
        // Two single draws could agree by chance. Five rounds in a row, compared id by id and in
        // order, make that far less likely.
        for (int round = 0; round < 5; ++round) {
            const auto missions = server.GenerateDailyMissions();
            for (const auto& [id, message] : *missions)
                ids.push_back(id);
        }
        return ids;
    };
    const std::vector<int32_t> first = draw();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(draw(), first);
}

TEST_F(LocalServerServiceTest, RefreshRankReplacesEveryRow) {
    LocalServerService& server = StartServer();
    SetRanking(server, {Row("a", 10), Row("b", 5)});
    // Keeps the old dictionary reachable after the server has replaced it, so that its emptying
    // can be checked.
    const auto old = server.StateDoc()->RankDataItems();
    auto message = std::make_shared<services::RankDataMessage>();
    message->localPlayerItem = Row("me", 7, true, 2);
    message->rankDic.Add(1, Row("c", 20));
    PushRecorder pushes(ClientService::Instance());

    server.RefreshRank(message);

    const auto ranking = Ranking(server);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking.at(1)->Name(), core::OptionalString("c"));
    EXPECT_EQ(old->Count(), 0) << "the previous dictionary is emptied";
    // The player document takes over the row object from the message, including its rank 2,
    // although that row is not in the new list.
    EXPECT_EQ(server.PlayerDoc()->LocalPlayerRank(), message->localPlayerItem);
    EXPECT_EQ(pushes.names, (std::vector<std::string>{"state", "player"}));

    // A null message is refused with an error before anything is touched, so the row from the
    // previous call is still there.
    server.RefreshRank(nullptr);
    EXPECT_TRUE(log_.Contains(LogType::Error, "RefreshRank without a ranking"));
    EXPECT_EQ(Ranking(server).size(), 1u);
}

TEST_F(LocalServerServiceTest, OperationsBeforeInitChangeNothingAndSaySo) {
    // Instance hands out the server without initialising it, whereas StartServer would have loaded
    // the documents.
    LocalServerService& server = LocalServerService::Instance();
    PushRecorder pushes(ClientService::Instance());
    server.BeginGame();
    server.GetPlayerData();
    EXPECT_EQ(server.BeginGameCount(), 0);
    EXPECT_TRUE(pushes.names.empty());
    EXPECT_TRUE(log_.Contains(LogType::Error, "BeginGame needs the documents"));
}

}  // namespace
