/*
 * Checks drawing from gacha boxes, paying for them, granting what was drawn, and the free box,
 * lucky plate and free gold rewards of the local server. A test sets the wallet or the tables,
 * calls the server directly and then compares the player document with a journal of the client
 * events. The fixture fills that journal through its event handlers, so one comparison covers
 * which pushes and replies came and in what order. Opening a box only names the draws; granting
 * them is a separate call for each card.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ServerTestSupport.h"
#include "services/server/ServerRandom.h"

namespace {

using data::CurrencyType;
using data::ItemType;
using engine::LogType;
using services::ClientService;
using services::GachaboxResult;
using services::GachaReplyMessage;
using services::ModifyResult;
using Journal = std::vector<std::string>;

class GachaTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // The server and services start before the handlers are attached, so nothing they send
        // while starting reaches the journal.
        StartServerWithServices();
        ClientService& client = ClientService::Instance();
        Watch(client.PushPlayerDataEvent, [this](const auto&) { journal_.push_back("player"); });
        Watch(client.PushInventoryDataEvent,
              [this](const auto&) { journal_.push_back("inventory"); });
        Watch(client.PushStateDataEvent, [this](const auto&) { journal_.push_back("state"); });
        // The message is kept even when it is null, since a refused opening is recognised by a
        // reply without one.
        Watch(client.ReplyOpenGachaBoxEvent,
              [this](GachaboxResult r, const std::shared_ptr<const GachaReplyMessage>& m) {
                  journal_.push_back("open:" + engine::EnumToString(r));
                  openMessages_.push_back(m);
              });
        Watch(client.ReplyModifyMoneyEvent,
              [this](ModifyResult r) { journal_.push_back("money:" + engine::EnumToString(r)); });
        Watch(client.ReplyFetchFreeGachaBoxEvent,
              [this](ModifyResult r) { journal_.push_back("freeBox:" + engine::EnumToString(r)); });
        Watch(client.ReplyFetchLuckyPlateEvent,
              [this](const std::shared_ptr<const data::LuckyPlateItem>& item) {
                  journal_.push_back("luckyPlate");
                  luckyItems_.push_back(item);
              });
        Watch(client.RelayModifyFreeGoldEvent, [this](const std::string& id, ModifyResult r) {
            journal_.push_back("freeGold:" + id + ":" + engine::EnumToString(r));
        });
    }
    static std::shared_ptr<data::NewGachaBoxConfig> Entry(const std::string& id, ItemType type,
                                                          const std::string& refID, int32_t count) {
        auto entry = std::make_shared<data::NewGachaBoxConfig>();
        entry->ItemID = id;
        entry->ItemRef = data::ItemReferenceData(type, refID);
        entry->Count = count;
        return entry;
    }
    static void AddEntry(const std::string& id, ItemType type = ItemType::Currency,
                         const std::string& refID = "gold_1", int32_t count = 1) {
        // Setting an id that is already there replaces the row, which lets a test define "box"
        // again with other weights.
        Tables().newGachaBoxRewardDictionary.Set(id, Entry(id, type, refID, count));
    }
    // nullopt leaves the box without a reward list, which is a different case from a list with no
    // entries.
    static void AddBox(const std::string& id,
                       std::optional<std::vector<data::RewardItem>> rewardItems,
                       int32_t rewardNum) {
        data::NewGachaBoxRarityConfig row;
        row.ItemID = id;
        row.rewardItems = std::move(rewardItems);
        row.rewardNum = rewardNum;
        Tables().newGachaBoxRarityDictionary.Set(
            id, std::make_shared<const data::NewGachaBoxRarityConfig>(row));
    }
    // A box over the entries "e0", "e1", ... with these weights.
    static void AddWeightedBox(const std::string& id, const std::vector<int32_t>& weights,
                               int32_t rewardNum) {
        // Weights 70, 20, 10 give the entries e0, e1, e2 in that order, so an entry's number is
        // the index of its weight.
        std::vector<data::RewardItem> items;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const std::string entry = "e" + std::to_string(i);
            AddEntry(entry);
            items.push_back({entry, weights[i]});
        }
        AddBox(id, std::move(items), rewardNum);
    }
    static std::shared_ptr<const data::ShopItemData> ShopItem(CurrencyType currency,
                                                              int32_t price) {
        auto row = std::make_shared<data::ShopItemData>();
        row->Category = ItemType::Currency;
        row->Currency = currency;
        row->DefaultPrice = core::Decimal(price);
        return row;
    }

    // The live document of the server: a value set through it is what the next server call sees.
    data::Player& Player() { return *server_->PlayerDoc(); }
    int32_t Characters() const { return server_->InventoryDoc()->CharacterItems()->Count(); }
    // The draws of one opening that succeeded.
    std::vector<std::string> Open(const std::string& box) {
        // Failures are reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value. After one, the empty list keeps the caller from reading a missing
        // message.
        const std::size_t before = openMessages_.size();
        // No shop item means no price, so repeated openings never run out of money.
        server_->OpenGachaBox(nullptr, box);
        EXPECT_EQ(openMessages_.size(), before + 1);
        if (openMessages_.size() != before + 1 || !openMessages_.back())
            return {};
        return openMessages_.back()->rewards;
    }

    Journal journal_;
    std::vector<std::shared_ptr<const GachaReplyMessage>> openMessages_;
    std::vector<std::shared_ptr<const data::LuckyPlateItem>> luckyItems_;
};

// ---- The draw ----

TEST_F(GachaTest, ZeroWeightsAreNeverDrawnWhileAnyIsPositiveAndAllZeroDrawsTheFirst) {
    struct Case {
        std::vector<int32_t> weights;
        std::string expected;
    } cases[] = {
        {{0, 5}, "e1"},
        {{0, 0}, "e0"},
        {{0, 0, 0}, "e0"},
        {{0, 7, 0}, "e1"},
    };
    for (const Case& c : cases) {
        // Forty draws in one opening, and a single stray entry among them breaks the comparison.
        AddWeightedBox("box", c.weights, 40);
        const std::vector<std::string> draws = Open("box");
        EXPECT_EQ(draws, std::vector<std::string>(40, c.expected)) << c.expected;
    }
}

TEST_F(GachaTest, SeededDrawsGiveTheFirstEntryTheTopOfTheRange) {
    // 70, 20, 10 over [0, 100): 30..99 the first entry, 10..29 the second, 0..9 the third.
    // The fixture's seed gives these 60 draws (worked out apart from the server's code: the
    // 32-bit Mersenne twister of the seed, scaled onto [0, 100)); a wrong range or a wrong
    // split of it moves entries between the three.
    AddWeightedBox("box", {70, 20, 10}, 60);
    // Each digit is the number of the entry drawn: a roll of 45 gives 0, one of 15 gives 1 and one
    // of 5 gives 2.
    const std::string entries = "100000020000000001001000100001000100010000100110100121020000";
    std::vector<std::string> expected;
    for (char entry : entries)
        expected.push_back(std::string("e") + entry);
    // This has to be the first opening after the seeding, as a draw made earlier would shift the
    // whole sequence.
    EXPECT_EQ(Open("box"), expected);
    EXPECT_EQ(Open("box").size(), 60u);  // the generator goes on, it is not re-seeded
}

TEST_F(GachaTest, EachOfThreeDrawsFollowsTheWeightsIndependently) {
    AddWeightedBox("box", {70, 20, 10}, 3);
    const std::map<std::string, double> p = {{"e0", 0.7}, {"e1", 0.2}, {"e2", 0.1}};
    constexpr int kOpenings = 3000;
    std::map<std::string, int> single[3];
    // Counted per pair of positions, because correct single frequencies alone would not show
    // whether one draw influences another.
    std::map<std::pair<std::string, std::string>, int> pairs[3];  // (0,1), (1,2), (0,2)
    int repeated = 0;
    for (int i = 0; i < kOpenings; ++i) {
        const std::vector<std::string> d = Open("box");
        ASSERT_EQ(d.size(), 3u);
        for (int k = 0; k < 3; ++k)
            ++single[k][d[k]];
        ++pairs[0][{d[0], d[1]}];
        ++pairs[1][{d[1], d[2]}];
        ++pairs[2][{d[0], d[2]}];
        // The whole condition adds 0 or 1, so an opening with three equal draws counts once.
        repeated += d[0] == d[1] || d[1] == d[2] || d[0] == d[2];
    }
    // The tolerance is wide against chance: at 0.7 over 3000 openings the standard deviation is
    // about 0.008. Reading a map with [] makes an entry that never came count as 0.
    for (int k = 0; k < 3; ++k)
        for (const auto& [id, probability] : p)
            EXPECT_NEAR(single[k][id] / double(kOpenings), probability, 0.04)
                << "draw " << k << " of " << id;
    // Independent draws: each pair of positions shows the product of the probabilities.
    for (int k = 0; k < 3; ++k)
        for (const auto& [a, pa] : p)
            for (const auto& [b, pb] : p)
                EXPECT_NEAR(pairs[k][std::make_pair(a, b)] / double(kOpenings), pa * pb, 0.03)
                    << "pair " << k << ": " << a << "," << b;
    // All three differ with probability 6 * 0.7 * 0.2 * 0.1 = 0.084, so about 2750 of the 3000
    // openings should repeat an entry. Drawing without putting back would give none.
    EXPECT_GT(repeated, kOpenings / 2);  // an entry may come more than once
}

// ---- OpenGachaBox ----

TEST_F(GachaTest, OpenGachaBoxTakesOnlyThePriceAndRepliesAfterThePushes) {
    // The balances expected from a wallet of 1000 gold and 100 diamonds. A price of 250 leaves
    // 750, and a price equal to the balance is accepted and leaves 0.
    struct Case {
        std::shared_ptr<const data::ShopItemData> shopItem;
        int64_t gold;
        int64_t diamond;
    } cases[] = {
        {nullptr, 1000, 100},
        {ShopItem(CurrencyType::Gold, 250), 750, 100},
        {ShopItem(CurrencyType::Diamond, 60), 1000, 40},
        {ShopItem(CurrencyType::Gold, 1000), 0, 100},  // exactly affordable
    };
    for (const Case& c : cases) {
        SetWallet(1000, 100);
        journal_.clear();
        openMessages_.clear();
        server_->OpenGachaBox(c.shopItem, "box_royal");
        // The entries this box can draw are gold and diamonds, so a reward granted already at the
        // opening would show in these balances.
        EXPECT_EQ(Player().Gold(), c.gold);
        EXPECT_EQ(Player().Diamond(), c.diamond);
        // All three documents are pushed before either reply, so a listener to the reply already
        // has the new data.
        EXPECT_EQ(journal_,
                  (Journal{"player", "inventory", "state", "open:Success", "money:Success"}));
        ASSERT_EQ(openMessages_.size(), 1u);
        ASSERT_TRUE(openMessages_[0]);
        EXPECT_EQ(openMessages_[0]->rarityGachaBoxID, "box_royal");
        ASSERT_EQ(openMessages_[0]->rewards.size(), 3u);  // the box's rewardNum
        for (const std::string& id : openMessages_[0]->rewards)
            EXPECT_TRUE(id == "draw_diamond_10" || id == "draw_diamond_30" ||
                        id == "draw_gold_800" || id == "draw_diamond_100")
                << id;
    }
    // The log is not cleared in the loop, so the sum covers all four openings.
    EXPECT_EQ(log_.Count(LogType::Warning) + log_.Count(LogType::Error), 0u);
}

TEST_F(GachaTest, OpenGachaBoxThatCannotBeAffordedChangesNothing) {
    // Each price is one more than the wallet holds of that currency, the smallest amount that must
    // be refused.
    const std::pair<CurrencyType, int32_t> prices[] = {{CurrencyType::Gold, 101},
                                                       {CurrencyType::Diamond, 11}};
    for (const auto& [currency, price] : prices) {
        SetWallet(100, 10);
        journal_.clear();
        openMessages_.clear();
        // A copy of the generator's state, taken before the call to compare with afterwards.
        const services::ServerRandom before = server_->Random();
        server_->OpenGachaBox(ShopItem(currency, price), "box_wood");
        EXPECT_EQ(journal_, Journal{"open:NotEnoughMoney"});
        ASSERT_EQ(openMessages_.size(), 1u);
        EXPECT_FALSE(openMessages_[0]);
        EXPECT_EQ(Player().Gold(), 100);
        EXPECT_EQ(Player().Diamond(), 10);
        // Also a copy, so drawing from it for the comparison does not advance the server's own
        // generator.
        services::ServerRandom after = server_->Random();
        services::ServerRandom expected = before;
        EXPECT_EQ(after.Next(0, 1 << 30), expected.Next(0, 1 << 30));  // nothing drawn
    }
}

TEST_F(GachaTest, OpenGachaBoxThatCannotDrawAnswersInvalidItemIDAndTakesNothing) {
    AddEntry("e0");
    AddBox("no_list", std::nullopt, 1);
    AddBox("empty_list", std::vector<data::RewardItem>{}, 1);
    // One entry exists and could be drawn, yet the box is refused as a whole because the other one
    // has no row.
    AddBox("missing_entry", std::vector<data::RewardItem>{{"e0", 5}, {"gone", 5}}, 1);
    struct Case {
        std::string id;
        // Null means only that the log is not checked for that case, not that it has to be empty.
        const char* warning;  // the lookup's, or null
    } cases[] = {
        {"no_such_box", "Invalid"}, {"", "Invalid"},           {"no_list", nullptr},
        {"empty_list", nullptr},    {"missing_entry", "gone"},
    };
    for (const Case& c : cases) {
        // Enough for the price of 250, so the refusal cannot come from the money.
        SetWallet(1000, 100);
        journal_.clear();
        openMessages_.clear();
        log_.Clear();
        server_->OpenGachaBox(ShopItem(CurrencyType::Gold, 250), c.id);
        EXPECT_EQ(journal_, Journal{"open:InvalidItemID"}) << c.id;
        ASSERT_EQ(openMessages_.size(), 1u);
        EXPECT_FALSE(openMessages_[0]) << c.id;
        EXPECT_EQ(Player().Gold(), 1000) << c.id;
        if (c.warning) {
            EXPECT_TRUE(log_.Contains(LogType::Warning, c.warning)) << c.id;
        }
    }
    // Pins the number as well as the name: a value inserted before it in the enumeration fails
    // here.
    EXPECT_EQ(static_cast<int32_t>(GachaboxResult::InvalidItemID), 3);
}

TEST_F(GachaTest, DrawnCardsAreGrantedOneByOneEachWithItsOwnMoneyReply) {
    // Starting from nothing, the balances can be compared directly with the running totals below.
    SetWallet(0, 0);
    const std::vector<std::string> draws = Open("box_royal");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(Player().Gold(), 0);  // opening grants nothing
    EXPECT_EQ(Player().Diamond(), 0);
    int64_t gold = 0;
    int64_t diamond = 0;
    for (const std::string& id : draws) {
        // A card that refers to gold_1 is added to the gold total and any other to the diamonds.
        // Count serves as the amount, which holds as long as the referenced rows are worth one
        // unit each.
        const auto card = Tables().GetGachaBoxItemData(id);
        ASSERT_TRUE(card);
        (card->ItemRef.ItemID() == "gold_1" ? gold : diamond) += card->Count;
        journal_.clear();
        server_->AddByNewGachaBoxConfig(card);
        // Unlike the opening, a grant does not push the state document.
        EXPECT_EQ(journal_, (Journal{"player", "inventory", "money:Success"}));
        EXPECT_EQ(Player().Gold(), gold);
        EXPECT_EQ(Player().Diamond(), diamond);
    }
}

// ---- AddByNewGachaBoxConfig ----

TEST_F(GachaTest, AddByNewGachaBoxConfigGrantsCurrencyEntriesOnly) {
    // Results from a wallet of 100 gold and 10 diamonds. Two medium packs give 10100, thus 5000
    // gold for each. A character and a missing currency row still push both documents, but they
    // pay nothing and get no money reply.
    struct Case {
        const char* name;
        std::shared_ptr<data::NewGachaBoxConfig> config;
        int64_t gold;
        int64_t diamond;
        Journal journal;
        const char* warning;
    } cases[] = {
        {"gold",
         Entry("c", ItemType::Currency, "gold_1", 50),
         150,
         10,
         {"player", "inventory", "money:Success"},
         nullptr},
        {"diamond",
         Entry("c", ItemType::Currency, "diamond_1", 30),
         100,
         40,
         {"player", "inventory", "money:Success"},
         nullptr},
        // The row's Amount times the Count, without the row's Extra.
        {"pack",
         Entry("c", ItemType::Currency, "gold_pack_medium", 2),
         10100,
         10,
         {"player", "inventory", "money:Success"},
         nullptr},
        {"character",
         Entry("c", ItemType::Character, "1005", 1),
         100,
         10,
         {"player", "inventory"},
         nullptr},
        {"missing currency row",
         Entry("c", ItemType::Currency, "no_such_coin", 5),
         100,
         10,
         {"player", "inventory"},
         "no_such_coin"},
    };
    for (const Case& c : cases) {
        SetWallet(100, 10);
        const int32_t characters = Characters();
        journal_.clear();
        log_.Clear();
        server_->AddByNewGachaBoxConfig(c.config);
        EXPECT_EQ(Player().Gold(), c.gold) << c.name;
        EXPECT_EQ(Player().Diamond(), c.diamond) << c.name;
        EXPECT_EQ(journal_, c.journal) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log_.Contains(LogType::Warning, c.warning)) << c.name;
        }
        // Holds for the character entry too: this call does not add the character to the
        // inventory.
        EXPECT_EQ(Characters(), characters) << c.name;
    }
}

TEST_F(GachaTest, NullArgumentsAreLoggedAndChangeNothing) {
    SetWallet(100, 10);
    server_->AddByNewGachaBoxConfig(nullptr);
    server_->FetchLuckyPlateReward(nullptr);
    // The journal was not cleared, so this also shows that setting the wallet sends no events.
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Player().Gold(), 100);
    EXPECT_TRUE(log_.Contains(LogType::Error, "AddByNewGachaBoxConfig needs a gacha box entry"));
    EXPECT_TRUE(log_.Contains(LogType::Error, "FetchLuckyPlateReward needs a lucky plate item"));
}

// ---- FetchFreeGachaBox ----

TEST_F(GachaTest, FetchFreeGachaBoxStepsTheIndexStampsTheDateAndCountsTheRoll) {
    // Index before and after. The results fit raising the index to at least 1 and then adding one,
    // so -3, 0 and 1 all give 2, while the largest int32 stays where it is instead of overflowing.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 2},
        {1, 2},
        {5, 6},
        {-3, 2},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}};
    const core::DateTime now = servertest::Noon(2024, 6, 1);
    // The clock is fixed, which allows the stamped date to be compared exactly.
    seams_->SetNow(now);
    for (const auto& [before, after] : cases) {
        Player().SetFreeGachaBoxIndex(before);
        // An old date, so that a call that forgot to stamp could not pass.
        Player().SetFreeGachaBoxDate(servertest::Noon(2020));
        journal_.clear();
        log_.Clear();
        server_->FetchFreeGachaBox();
        EXPECT_EQ(Player().FreeGachaBoxIndex(), after) << before;
        EXPECT_EQ(Player().FreeGachaBoxDate(), now) << before;
        EXPECT_EQ(journal_, (Journal{"player", "freeBox:Success"})) << before;
        EXPECT_TRUE(
            log_.Contains(LogType::Info, R"(dummy SendTarnelEvent. event="Freebox_Count_Rolled")"))
            << before;
    }
}

TEST_F(GachaTest, FetchFreeGachaBoxAfterTheDailyResetMovesTheIndexFromOneToTwo) {
    // Any value other than 1 will do; it shows that the reset really writes the index.
    Player().SetFreeGachaBoxIndex(4);
    server_->DailyReset();
    ASSERT_EQ(Player().FreeGachaBoxIndex(), 1);
    server_->FetchFreeGachaBox();
    EXPECT_EQ(Player().FreeGachaBoxIndex(), 2);
}

// ---- FetchLuckyPlateReward ----

TEST_F(GachaTest, FetchLuckyPlateRewardPaysCurrencyItemsAndRepliesWithTheItem) {
    auto item = [](ItemType type, const std::string& id, int32_t count) {
        auto plate = std::make_shared<data::LuckyPlateItem>();
        plate->ItemRef = data::ItemReferenceData(type, id);
        plate->count = count;
        return std::shared_ptr<const data::LuckyPlateItem>(plate);
    };
    // Shared by currency and character plates: a character gets the money reply as well, although
    // its balances stay the same.
    const Journal paid = {"player", "inventory", "luckyPlate", "money:Success"};
    // From 100 gold and 10 diamonds, the shipped plate adds 5 diamonds, and three small packs of
    // 1000 give 3100 gold. With no currency row the plate is still answered, but the money reply
    // is left out.
    struct Case {
        const char* name;
        std::shared_ptr<const data::LuckyPlateItem> item;
        int64_t gold;
        int64_t diamond;
        Journal journal;
    } cases[] = {
        {"shipped diamonds", Tables().luckyPlateDictionary.At(2), 100, 15, paid},
        {"gold pack", item(ItemType::Currency, "gold_pack_small", 3), 3100, 10, paid},
        {"character", item(ItemType::Character, "1005", 1), 100, 10, paid},
        {"missing currency row",
         item(ItemType::Currency, "no_such_coin", 4),
         100,
         10,
         {"player", "inventory", "luckyPlate"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.item) << c.name;
        SetWallet(100, 10);
        const int32_t characters = Characters();
        const core::DateTime plateDate = Player().LuckyPlateDate();
        journal_.clear();
        luckyItems_.clear();
        server_->FetchLuckyPlateReward(c.item);
        EXPECT_EQ(Player().Gold(), c.gold) << c.name;
        EXPECT_EQ(Player().Diamond(), c.diamond) << c.name;
        EXPECT_EQ(journal_, c.journal) << c.name;
        ASSERT_EQ(luckyItems_.size(), 1u) << c.name;
        // Compared by pointer: the reply carries the very item that was passed in.
        EXPECT_EQ(luckyItems_[0], c.item) << c.name;
        // Fetching the reward leaves the plate's date alone, so stamping it is not part of this
        // call.
        EXPECT_EQ(Player().LuckyPlateDate(), plateDate) << c.name;
        EXPECT_EQ(Characters(), characters) << c.name;
    }
    EXPECT_TRUE(log_.Contains(LogType::Warning, "no_such_coin"));
}

// ---- ModifyFreeGold ----

TEST_F(GachaTest, ModifyFreeGoldAddsTheTimerThenUpdatesItAndGrantsBothTimes) {
    SetWallet(0, 0);
    // Refers to the live dictionary, so the lookups below see timers added or changed by the
    // server.
    const auto& timers = *server_->StateDoc()->FreeGlodRewardItems();
    const core::DateTime first = servertest::Noon(2024, 6, 1);
    const core::DateTime second = servertest::Noon(2024, 6, 2);
    // The new-user data starts a timer per reward; this one starts without.
    server_->StateDoc()->FreeGlodRewardItems()->Remove("free_gold_hourly");

    server_->ModifyFreeGold("free_gold_hourly", first);
    // The reply says Add when the timer is new and Success when an existing one is moved. The
    // exact match also shows that removing the timer above pushed nothing.
    EXPECT_EQ(journal_,
              (Journal{"state", "player", "freeGold:free_gold_hourly:Add", "money:Success"}));
    EXPECT_EQ(Player().Gold(), 200);
    ASSERT_TRUE(timers.Find("free_gold_hourly"));
    EXPECT_EQ((*timers.Find("free_gold_hourly"))->LastFetchDate(), first);

    journal_.clear();
    server_->ModifyFreeGold("free_gold_hourly", second);
    EXPECT_EQ(journal_,
              (Journal{"state", "player", "freeGold:free_gold_hourly:Success", "money:Success"}));
    // Two grants of 200 each; updating an existing timer pays the same as adding one.
    EXPECT_EQ(Player().Gold(), 400);
    EXPECT_EQ((*timers.Find("free_gold_hourly"))->LastFetchDate(), second);

    journal_.clear();
    server_->ModifyFreeGold("free_diamond_video", first);
    EXPECT_EQ(Player().Diamond(), 20);
    // Only the number of events is checked, which leaves open whether this reward's timer was
    // added or updated.
    EXPECT_EQ(journal_.size(), 4u);
}

TEST_F(GachaTest, ModifyFreeGoldWithoutAPayableIdFailsAndChangesNothing) {
    SetWallet(100, 10);
    const auto& timers = *server_->StateDoc()->FreeGlodRewardItems();
    const int32_t held = timers.Count();
    for (const std::string id : {"", "no_such_reward"}) {
        journal_.clear();
        server_->ModifyFreeGold(id, servertest::Noon());
        // For the empty id the entry reads freeGold::Fail. Nothing else may be journaled, so a
        // failed call pushes no document.
        EXPECT_EQ(journal_, Journal{"freeGold:" + id + ":Fail"}) << id;
        // The timer must not be created before the reward is known to be payable, or an unknown id
        // would leave an entry behind.
        EXPECT_EQ(timers.Count(), held) << id;
        EXPECT_FALSE(timers.Find(id)) << id;
        EXPECT_EQ(Player().Gold(), 100) << id;
    }
    EXPECT_TRUE(log_.Contains(LogType::Warning, "no_such_reward"));
}

}  // namespace
