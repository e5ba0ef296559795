/*
 * Drives the server's money, selection and purchase calls, then compares the reply events, the
 * player and inventory documents, the log and the recorded pushes with what is expected. The
 * fixture subscribes to the client's reply events and stores each answer with a copy of the pushes
 * seen so far, which lets a test check that documents were pushed before the reply. A test adds
 * its table rows first, sets the wallet, makes the call and then reads the stored replies. Replies
 * and pushes pile up between calls, so loops clear them before each step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/message/PaymentStateMessage.h"
#include "services/ServerTestSupport.h"
#include "services/server/ItemGrants.h"
#include "services/server/TestTableRows.h"

namespace {

using data::CharacterType;
using data::CharacterUnlockType;
using data::CurrencyType;
using data::ItemType;
using engine::LogType;
using servertest::AddCharacterRow;
using servertest::AddCurrencyRow;
using servertest::AddPackageRow;
using servertest::AddShopRow;
using servertest::Noon;
using services::ClientService;
using services::InventoryResult;
using services::SelectionResult;

// One reply of a buy or select event, with the pushes raised before it.
template <class Result>
struct Reply {
    Result result;
    ItemType type;
    std::string id;
    // Copied when the reply arrives, so a push raised after the reply does not show up here.
    std::vector<std::string> pushesBefore;
};
using BuyReply = Reply<InventoryResult>;

class WalletTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServerWithServices();
        // The handlers below read recorder_, so recording is switched on before a reply can reach
        // them.
        RecordPushes();
        ClientService& client = ClientService::Instance();
        Watch(client.ReplyBuyItemEvent,
              [this](InventoryResult r, ItemType t, const std::string& id) {
                  buyReplies_.push_back({r, t, id, recorder_->names});
              });
        Watch(client.ReplyBuyShopItemEvent,
              [this](InventoryResult r, const std::string& id, const std::string&) {
                  // This event carries no item type, so None fills the field, and its second
                  // string is dropped.
                  shopReplies_.push_back({r, ItemType::None, id, recorder_->names});
              });
        Watch(client.ReplySelectCharacterEvent,
              [this](SelectionResult r, ItemType t, const std::string& id) {
                  selectReplies_.push_back({r, t, id, recorder_->names});
              });
        // Only the number of replies is kept; the result they carry is not looked at.
        Watch(client.ReplyModifyMoneyEvent, [this](services::ModifyResult) { ++moneyReplies_; });
    }

    // BuyItem and BuyShopItem answer through different events, so their replies are kept in
    // separate lists, in order of arrival.
    std::vector<BuyReply> buyReplies_;
    std::vector<BuyReply> shopReplies_;
    std::vector<Reply<SelectionResult>> selectReplies_;
    int moneyReplies_ = 0;
};

TEST_F(WalletTest, ModifyMoneyAddsWithoutClampingSavesPushesAndReplies) {
    struct Case {
        CurrencyType currency;
        int32_t amount;
        int64_t gold;
        int64_t diamond;
    };
    // 2147483647 + 10 = 2147483657 does not fit in 32 bits, so narrowing the balance anywhere on
    // the way would show even in the rows that leave gold alone. The cast comes before the
    // addition to keep the sum itself from overflowing.
    const int64_t big = int64_t{std::numeric_limits<int32_t>::max()} + 10;
    const Case cases[] = {
        {CurrencyType::Gold, 50, big + 50, 20},
        {CurrencyType::Diamond, -30, big, -10},  // may go below zero
        {CurrencyType::CNY, 99, big, 20},        // never held in the wallet
        {CurrencyType::Gold, std::numeric_limits<int32_t>::max(),
         big + std::numeric_limits<int32_t>::max(), 20},  // widened to 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.currency));
        // The wallet is reset for each case, so the expected columns are not running sums.
        // Clearing the recorder afterwards keeps anything the reset may push out of the comparison
        // below.
        SetWallet(big, 20);
        recorder_->Clear();
        const int before = moneyReplies_;
        server_->ModifyMoney(c.currency, c.amount);
        EXPECT_EQ(server_->PlayerDoc()->Gold(), c.gold);
        EXPECT_EQ(server_->PlayerDoc()->Diamond(), c.diamond);
        EXPECT_EQ(moneyReplies_, before + 1);
        // This holds for CNY as well: neither balance changes, yet the player document is pushed
        // and a reply is sent.
        EXPECT_EQ(recorder_->names, std::vector<std::string>{"player"});
    }
    // The cast forces in a value that ModifyMoney does not accept as a currency.
    server_->ModifyMoney(static_cast<CurrencyType>(7), 5);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid currency type"));
}

TEST_F(WalletTest, SelectCharacterRefusesAndSelects) {
    AddCharacterRow("wal.skin", CharacterType::Skin, CurrencyType::Gold, 10);
    AddCharacterRow("wal.weapon", CharacterType::Weapon, CurrencyType::Gold, 10);
    AddCharacterRow("wal.none", CharacterType::None, CurrencyType::Gold, 10);
    AddCharacterRow("wal.free", CharacterType::Skin, CurrencyType::Gold, 10);
    // wal.free gets a table row but is not added to the inventory, which makes it the known but
    // unowned character below.
    for (const char* id : {"wal.skin", "wal.weapon", "wal.none"})
        server_->InventoryDoc()->AddCharacter(*Tables().GetCharacterItemData(id));
    // Read before the refused calls, so that the checks after them can show that neither selection
    // moved.
    const auto selectedSkin = server_->PlayerDoc()->SelectedCharacter();
    const auto selectedWeapon = server_->PlayerDoc()->SelectedWeapon();

    struct Case {
        ItemType type;
        std::string id;
        SelectionResult result;
        ItemType replyType;
    };
    // The first case uses an owned id, so the wrong item type alone must cause the refusal.
    const Case refusals[] = {
        {ItemType::Currency, "wal.skin", SelectionResult::InvalidInstanceID, ItemType::Currency},
        {ItemType::Character, "wal.free", SelectionResult::InvalidInstanceID,
         ItemType::Character},  // not owned
    };
    for (const Case& c : refusals) {
        selectReplies_.clear();
        server_->SelectCharacter(c.type, c.id);
        ASSERT_EQ(selectReplies_.size(), 1u);
        EXPECT_EQ(selectReplies_[0].result, c.result);
        EXPECT_EQ(selectReplies_[0].type, c.replyType);
    }
    EXPECT_EQ(server_->PlayerDoc()->SelectedCharacter(), selectedSkin);
    EXPECT_EQ(server_->PlayerDoc()->SelectedWeapon(), selectedWeapon);

    // The order matters: wal.none comes last, so the checks after the loop also show that
    // selecting it replaces neither the skin nor the weapon, although it replies Success.
    for (const char* id : {"wal.skin", "wal.weapon", "wal.none"}) {
        SCOPED_TRACE(id);
        selectReplies_.clear();
        recorder_->Clear();
        server_->SelectCharacter(ItemType::Character, id);
        ASSERT_EQ(selectReplies_.size(), 1u);
        EXPECT_EQ(selectReplies_[0].result, SelectionResult::Success);
        EXPECT_EQ(selectReplies_[0].type, ItemType::Character);
        EXPECT_EQ(selectReplies_[0].pushesBefore,
                  (std::vector<std::string>{"player", "inventory"}));
        // A successful selection leaves the new flag off, for the character of type None too.
        EXPECT_FALSE(server_->InventoryDoc()->GetCharacterItem(id)->IsNewFlag());
    }
    // Skin and weapon are separate selections, so picking the weapon second did not displace the
    // skin.
    EXPECT_EQ(server_->PlayerDoc()->SelectedCharacter(), core::OptionalString("wal.skin"));
    EXPECT_EQ(server_->PlayerDoc()->SelectedWeapon(), core::OptionalString("wal.weapon"));

    // Selecting again is refused and leaves the new flag as it was.
    server_->InventoryDoc()->GetCharacterItem("wal.skin")->SetIsNewFlag(true);
    selectReplies_.clear();
    server_->SelectCharacter(ItemType::Character, "wal.skin");
    ASSERT_EQ(selectReplies_.size(), 1u);
    EXPECT_EQ(selectReplies_[0].result, SelectionResult::InvalidInstanceID);
    EXPECT_TRUE(server_->InventoryDoc()->GetCharacterItem("wal.skin")->IsNewFlag());
}

// The cases share one inventory and run in sequence, so refusals for an id must come before its
// successful purchase. Once wal.gold has been bought, a further attempt would give AlreadyBought
// instead of a verdict on money.
TEST_F(WalletTest, BuyItemFollowsItsChecksInOrder) {
    AddCharacterRow("wal.gold", CharacterType::Skin, CurrencyType::Gold, 100);
    AddCharacterRow("wal.diamond", CharacterType::Skin, CurrencyType::Diamond, 100);
    AddCharacterRow("wal.collect", CharacterType::Skin, CurrencyType::Gold, 0,
                    CharacterUnlockType::Collection);
    // Owned from the start and requested with an advert, which shows that ownership is checked
    // before the advert can grant anything.
    AddCharacterRow("wal.owned", CharacterType::Skin, CurrencyType::Gold, 0);
    server_->InventoryDoc()->AddCharacter(*Tables().GetCharacterItemData("wal.owned"));

    struct Case {
        ItemType type;
        std::string id;
        // True asks for the item in return for an advert, which gets past the unlock type that
        // blocks an ordinary purchase of wal.collect.
        bool ads;
        int64_t gold;
        int64_t diamond;
        InventoryResult result;
        // The reply repeats the requested type, even when that type is the reason for the refusal.
        ItemType replyType;
        int64_t goldAfter;
        int64_t diamondAfter;
        bool owned;
    };
    // Prices are 100, so 99 is one short and exactly 100 is enough, leaving 0; 150 diamonds leave
    // 50. The refused money cases hold 500 of the other currency, which shows that one cannot pay
    // for the other. A lack of diamonds is reported as NotEnoughRuble.
    const Case cases[] = {
        {ItemType::Fragment, "wal.gold", false, 500, 500, InventoryResult::InvalidItemType,
         ItemType::Fragment, 500, 500, false},
        {ItemType::Character, "wal.missing", false, 500, 500, InventoryResult::InvalidItemID,
         ItemType::Character, 500, 500, false},
        {ItemType::Character, "wal.owned", true, 500, 500, InventoryResult::AlreadyBought,
         ItemType::Character, 500, 500, true},
        {ItemType::Character, "wal.collect", false, 500, 500, InventoryResult::InvalidItemType,
         ItemType::Character, 500, 500, false},
        {ItemType::Character, "wal.diamond", false, 500, 99, InventoryResult::NotEnoughRuble,
         ItemType::Character, 500, 99, false},
        {ItemType::Character, "wal.gold", false, 99, 500, InventoryResult::NotEnoughGold,
         ItemType::Character, 99, 500, false},
        {ItemType::Character, "wal.gold", false, 100, 500, InventoryResult::Success,
         ItemType::Character, 0, 500, true},
        {ItemType::Character, "wal.diamond", false, 0, 150, InventoryResult::Success,
         ItemType::Character, 0, 50, true},
        {ItemType::Character, "wal.collect", true, 0, 0, InventoryResult::Success,
         ItemType::Character, 0, 0, true},  // an advert grants what money cannot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + (c.ads ? " ads" : ""));
        SetWallet(c.gold, c.diamond);
        buyReplies_.clear();
        recorder_->Clear();
        log_.Clear();
        server_->BuyItem(c.type, c.id, c.ads);
        // Stops the test here when the count is wrong, as the checks below index the first reply.
        ASSERT_EQ(buyReplies_.size(), 1u);
        // Only a character that was granted reports the purchase.
        EXPECT_EQ(log_.Contains(engine::LogType::Info, R"(event={"shopId":")" + c.id + "\"}"),
                  c.result == InventoryResult::Success);
        EXPECT_EQ(buyReplies_[0].result, c.result);
        EXPECT_EQ(buyReplies_[0].type, c.replyType);
        EXPECT_EQ(buyReplies_[0].id, c.id);
        EXPECT_EQ(server_->PlayerDoc()->Gold(), c.goldAfter);
        EXPECT_EQ(server_->PlayerDoc()->Diamond(), c.diamondAfter);
        EXPECT_EQ(Owns(c.id), c.owned);
        if (c.result == InventoryResult::Success) {
            // Buying raises the new flag, the one that selecting the character later turns off.
            EXPECT_TRUE(server_->InventoryDoc()->GetCharacterItem(c.id)->IsNewFlag());
            EXPECT_EQ(buyReplies_[0].pushesBefore,
                      (std::vector<std::string>{"player", "inventory", "state"}));
        } else {
            // A refused purchase changes no document, so nothing may be pushed.
            EXPECT_TRUE(recorder_->names.empty());
        }
    }
}

TEST_F(WalletTest, BuyItemOfAStoreProductWaitsForTheStore) {
    AddCharacterRow("wal.cny", CharacterType::Skin, CurrencyType::CNY, 6);
    // With an empty wallet, a check against the balances would answer at once with a refusal; the
    // missing reply shows that a CNY price is not compared with them.
    SetWallet(0, 0);
    server_->BuyItem(ItemType::Character, "wal.cny", false);
    // The purchase is handed to the store bridge; its callbacks give the answer later.
    EXPECT_TRUE(buyReplies_.empty());
    EXPECT_FALSE(Owns("wal.cny"));
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 0);
}

// Extra links one currency row to the next, and buying the first grants the whole chain.
TEST_F(WalletTest, BuyShopItemGrantsCurrencyChainsAndCutsALoop) {
    AddCurrencyRow("wal.c1", CurrencyType::Gold, 10, "wal.c2");
    AddCurrencyRow("wal.c2", CurrencyType::Diamond, 3, "wal.c3");
    AddCurrencyRow("wal.c3", CurrencyType::Gold, 100);
    // These two rows name each other, so following the links without a stop would never end.
    AddCurrencyRow("wal.l1", CurrencyType::Gold, 1, "wal.l2");
    AddCurrencyRow("wal.l2", CurrencyType::Diamond, 2, "wal.l1");
    AddShopRow("wal.chain", ItemType::Currency, CurrencyType::Diamond, 5, ItemType::Currency,
               "wal.c1");
    AddShopRow("wal.loop", ItemType::Currency, CurrencyType::Gold, 0, ItemType::Currency, "wal.l1");

    // Exactly the price of wal.chain. Gold then becomes 10 + 100 = 110 from the first and third
    // rows.
    SetWallet(0, 5);
    server_->BuyShopItem("wal.chain");
    ASSERT_EQ(shopReplies_.size(), 1u);
    EXPECT_EQ(shopReplies_[0].result, InventoryResult::Success);
    // The inventory is pushed before the player here, the reverse of the order BuyItem gives.
    EXPECT_EQ(shopReplies_[0].pushesBefore,
              (std::vector<std::string>{"inventory", "player", "state"}));
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 110);
    EXPECT_EQ(server_->PlayerDoc()->Diamond(), 3);  // 5 spent, 3 granted

    // The wallet is not reset, so the totals carry on: 110 + 1 gold and 3 + 2 diamonds. Each row
    // of the loop is granted once before the chain is cut, and the purchase still counts as a
    // success.
    server_->BuyShopItem("wal.loop");
    ASSERT_EQ(shopReplies_.size(), 2u);
    EXPECT_EQ(shopReplies_[1].result, InventoryResult::Success);
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 111);
    EXPECT_EQ(server_->PlayerDoc()->Diamond(), 5);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "loops back"));
}

TEST_F(WalletTest, BuyShopItemRefusals) {
    AddCurrencyRow("wal.c", CurrencyType::Gold, 10);
    AddShopRow("wal.gold", ItemType::Currency, CurrencyType::Gold, 50, ItemType::Currency, "wal.c");
    AddShopRow("wal.dia", ItemType::Currency, CurrencyType::Diamond, 50, ItemType::Currency,
               "wal.c");
    // One short of the price of 50 in both currencies.
    SetWallet(49, 49);
    // wal.nothing has no shop row, so it fails on lookup before any price is known.
    for (const auto& [id, result] : std::vector<std::pair<std::string, InventoryResult>>{
             {"wal.nothing", InventoryResult::InvalidItemID},
             {"wal.gold", InventoryResult::NotEnoughGold},
             {"wal.dia", InventoryResult::NotEnoughRuble}}) {
        SCOPED_TRACE(id);
        shopReplies_.clear();
        recorder_->Clear();
        server_->BuyShopItem(id);
        ASSERT_EQ(shopReplies_.size(), 1u);
        EXPECT_EQ(shopReplies_[0].result, result);
        // The reply names the shop row that was asked for, not the currency row it refers to.
        EXPECT_EQ(shopReplies_[0].id, id);
        EXPECT_TRUE(recorder_->names.empty());
    }
    // Checked once after the loop, so a charge made by any of the three refusals would show.
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 49);
    EXPECT_EQ(server_->PlayerDoc()->Diamond(), 49);
}

TEST_F(WalletTest, PackagesSellOnceAndOnlyInTheirPeriod) {
    AddCharacterRow("wal.pkchar", CharacterType::Skin, CurrencyType::Gold, 0);
    AddCurrencyRow("wal.pkgold", CurrencyType::Gold, 5);
    // Not repeatable and without a period, so only the earlier purchase can block the second
    // attempt.
    AddPackageRow("wal.pk", data::PackageCategoryFlag::ExemptAD, false, std::nullopt,
                  {data::Reward(ItemType::Character, "wal.pkchar", 3),
                   data::Reward(ItemType::Currency, "wal.pkgold", 4)});
    using Period = data::PackageItemData::ValidityPeriod;
    // Repeat buying is allowed for this row and the next, which leaves the period as the ground
    // for refusal.
    AddPackageRow("wal.late", data::PackageCategoryFlag::None, true,
                  Period{Noon(2024, 6, 1), Noon(2024, 7, 1)}, {});
    // This period ends before it starts, so no moment can lie inside it.
    AddPackageRow("wal.reversed", data::PackageCategoryFlag::None, true,
                  Period{Noon(2024, 6, 1), Noon(2024, 5, 1)}, {});
    AddShopRow("wal.pk", ItemType::Package, CurrencyType::Gold, 10, ItemType::Package, "wal.pk");
    AddShopRow("wal.late", ItemType::Package, CurrencyType::Gold, 10, ItemType::Package,
               "wal.late");
    AddShopRow("wal.reversed", ItemType::Package, CurrencyType::Gold, 10, ItemType::Package,
               "wal.reversed");
    // The package flag is stored in the payment state, so the player is given one before the
    // purchase that should set it.
    server_->PlayerDoc()->SetPaymentState(std::make_shared<data::PaymentStateMessage>());
    SetWallet(100, 0);

    server_->BuyShopItem("wal.pk");
    ASSERT_EQ(shopReplies_.size(), 1u);
    EXPECT_EQ(shopReplies_[0].result, InventoryResult::Success);
    EXPECT_TRUE(Owns("wal.pkchar"));  // once, whatever the amount
    // The currency reward is multiplied by its amount: 4 times the row's 5 gold is 20, which after
    // the price of 10 leaves 110.
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 100 - 10 + 4 * 5);
    EXPECT_EQ(server_->PlayerDoc()->PaymentState()->PackageFlag(),
              data::PackageCategoryFlag::ExemptAD);

    // The same result covers both grounds, a package already owned and one outside its period.
    for (const char* id : {"wal.pk", "wal.late", "wal.reversed"}) {
        SCOPED_TRACE(id);
        shopReplies_.clear();
        server_->BuyShopItem(id);
        ASSERT_EQ(shopReplies_.size(), 1u);
        EXPECT_EQ(shopReplies_[0].result, InventoryResult::AlreadyBought);
    }
    // 110 gold would have paid the price of 10, so the refusals were not about money, and none of
    // them took any.
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 110);
}

// The shop path differs from BuyItem here: BuyItem answers AlreadyBought for an owned character,
// while BuyShopItem replies Success and leaves only a warning in the log.
TEST_F(WalletTest, GrantingAnOwnedCharacterAgainOnlyWarns) {
    AddCharacterRow("wal.twice", CharacterType::Skin, CurrencyType::Gold, 0);
    server_->InventoryDoc()->AddCharacter(*Tables().GetCharacterItemData("wal.twice"));
    AddShopRow("wal.twice", ItemType::Character, CurrencyType::Gold, 0, ItemType::Character,
               "wal.twice");
    server_->BuyShopItem("wal.twice");
    ASSERT_EQ(shopReplies_.size(), 1u);
    EXPECT_EQ(shopReplies_[0].result, InventoryResult::Success);
    EXPECT_TRUE(log_.Contains(LogType::Warning, "Character wal.twice already added."));
}

// Table amounts times counts or factors that leave the 32-bit range grant its maximum.
TEST_F(WalletTest, OversizedRewardProductsAreHeldWithinRange) {
    AddCurrencyRow("wal.pack", CurrencyType::Gold, 1000);
    // Held as 64 bits to match the type of the wallet balance it is compared with.
    const int64_t max = std::numeric_limits<int32_t>::max();
    // Works directly on the server's own documents, without a purchase or a reply, so the results
    // are read from the same player document.
    services::Grants grants(*server_->PlayerDoc(), *server_->InventoryDoc(), Tables());
    SetWallet(0, 0);
    // 1000 * 5,000,000 = 5,000,000,000, well above the 32-bit maximum of 2,147,483,647.
    grants.AddItem(ItemType::Currency, "wal.pack", 5'000'000);
    EXPECT_EQ(server_->PlayerDoc()->Gold(), max);
    // Balances are 64 bits wide and add up, so without this reset the second grant would come on
    // top of the first.
    SetWallet(0, 0);
    // The reward's amount fits in 32 bits by itself; only the factor of 2 takes it to
    // 4,000,000,000 and out of range.
    grants.AddItems({data::Reward(ItemType::Currency, "gold_1", 2'000'000'000)}, 2);
    EXPECT_EQ(server_->PlayerDoc()->Gold(), max);
}

}  // namespace
