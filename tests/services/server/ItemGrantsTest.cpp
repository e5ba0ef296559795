// The grants' guards against table data: loops of packages and adverts, huge amounts, and
// balances at the ends of the 64-bit range.

#include "services/server/ItemGrants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "services/ServerTestSupport.h"
#include "services/server/TestTableRows.h"

namespace {

using data::CurrencyType;
using data::ItemType;
using data::PackageCategoryFlag;
using data::Reward;
using engine::LogType;
using servertest::AddCurrencyRow;
using servertest::AddPackageRow;

// Works on the running server's own player and inventory documents, so a grant's effect is read
// back from server_->PlayerDoc(). The rows go into the shared tables that Tables() returns.
class ItemGrantsTest : public servertest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        StartServerWithServices();
        // One unit of g.one is worth one gold, so a currency reward of 5 in the rows below adds
        // exactly 5 gold.
        AddCurrencyRow("g.one", CurrencyType::Gold, 1);
        // Gold comes first, diamonds second.
        SetWallet(0, 0);
    }

    services::Grants MakeGrants() {
        return services::Grants(*server_->PlayerDoc(), *server_->InventoryDoc(), Tables());
    }
    static void AddAdvertRow(const std::string& id, std::vector<Reward> rewards) {
        auto row = std::make_shared<data::AdvertisementItem>();
        row->ItemID = id;
        row->RewardItems = std::move(rewards);
        Tables().advertisementItemDictionary.Set(id, row);
    }
    std::string LogText() const {
        std::string text;
        for (const auto& entry : log_.Entries())
            text += entry.message + "\n";
        return text;
    }
    // Matches on a phrase of the message, so other warnings leave the count alone; rewording that
    // warning means changing it here too.
    std::size_t LoopWarnings() const {
        std::size_t count = 0;
        for (const auto& entry : log_.Entries())
            if (entry.type == LogType::Warning &&
                entry.message.find("grants itself through its rewards") != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(ItemGrantsTest, APackageThatNamesItselfIsGrantedOnceWithOneWarning) {
    // Directly, and through an advert and another package.
    AddPackageRow(
        "pk.self", PackageCategoryFlag::None, true, std::nullopt,
        {Reward(ItemType::Currency, "g.one", 5), Reward(ItemType::Package, "pk.self", 1)});
    AddPackageRow(
        "pk.a", PackageCategoryFlag::None, true, std::nullopt,
        {Reward(ItemType::Currency, "g.one", 7), Reward(ItemType::Advertisement, "ad.b", 2)});
    // pk.c leads back both to pk.a, where the grant began, and to ad.b, one step up, so loops of
    // two lengths are met in one grant.
    AddAdvertRow("ad.b", {Reward(ItemType::Package, "pk.c", 1)});
    AddPackageRow("pk.c", PackageCategoryFlag::None, true, std::nullopt,
                  {Reward(ItemType::Currency, "g.one", 1), Reward(ItemType::Package, "pk.a", 3),
                   Reward(ItemType::Advertisement, "ad.b", 1)});
    struct Case {
        const char* id;
        int64_t gold;
    };
    // pk.a: 7, then ad.b twice over: pk.c twice over (2 x 1); both loops back are cut.
    for (const Case& c : {Case{"pk.self", 5}, Case{"pk.a", 9}}) {
        SCOPED_TRACE(c.id);
        SetWallet(0, 0);
        // Without this the warning of the first case would be counted again in the second.
        log_.Clear();
        const data::ItemReferenceData item(ItemType::Package, c.id);
        MakeGrants().AddItem(&item);
        EXPECT_EQ(server_->PlayerDoc()->Gold(), c.gold);
        // Each of the two passes through pk.c meets two references back, yet the whole grant of
        // pk.a may warn just once.
        EXPECT_EQ(LoopWarnings(), 1u) << LogText();
    }
    // The guard is per grant: a second grant of the same row is granted (and warned) again.
    log_.Clear();
    // Both grants go through the same object, which shows that the guard's memory ends with each
    // AddItem call and not with the Grants object.
    services::Grants grants = MakeGrants();
    grants.AddItem(ItemType::Package, "pk.self", 1);
    grants.AddItem(ItemType::Package, "pk.self", 1);
    // The wallet was not reset after the pk.a case, so its 9 gold is still there; two grants of
    // pk.self add 5 each, giving 19.
    EXPECT_EQ(server_->PlayerDoc()->Gold(), 9 + 10);
    EXPECT_EQ(LoopWarnings(), 2u) << LogText();
}

TEST_F(ItemGrantsTest, HugeAmountsAreGrantedWithoutLoopingAsOftenAsTheTableSays) {
    AddPackageRow("pk.gold", PackageCategoryFlag::None, true, std::nullopt,
                  {Reward(ItemType::Currency, "g.one", 3)});
    AddAdvertRow("ad.gold", {Reward(ItemType::Currency, "g.one", 2)});
    struct Case {
        ItemType type;
        const char* id;
        int32_t amount;
        int64_t gold;
        bool warned;
    };
    // Gold is the amount times the row's reward: 4 x 3 = 12. The bound is 1000 grants, so two
    // billion packages end at 1000 x 3 and two billion adverts at 1000 x 2. Reaching the bound
    // exactly gives no warning, and zero or a negative amount grants nothing and does not warn of
    // a cut.
    const Case cases[] = {
        {ItemType::Package, "pk.gold", 4, 12, false},
        {ItemType::Package, "pk.gold", services::Grants::MaxRepeatedGrants, 3000, false},
        {ItemType::Package, "pk.gold", 2'000'000'000, 3000, true},  // cut to the bound
        {ItemType::Advertisement, "ad.gold", 2'000'000'000, 2000, true},
        {ItemType::Package, "pk.gold", 0, 0, false},
        {ItemType::Package, "pk.gold", -5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " x" + std::to_string(c.amount));
        SetWallet(0, 0);
        log_.Clear();
        MakeGrants().AddItem(c.type, c.id, c.amount);
        EXPECT_EQ(server_->PlayerDoc()->Gold(), c.gold);
        // The warning names the amount asked for, not the reduced one. The 1000 is spelled out
        // here and is behind the expected gold above, so a new MaxRepeatedGrants changes both.
        EXPECT_EQ(log_.Contains(LogType::Warning, "granted " + std::to_string(c.amount) +
                                                      " times; only 1000 are granted"),
                  c.warned)
            << LogText();
    }
    // A character is granted once whatever the amount; its second grant only warns.
    servertest::AddCharacterRow("ch.once", data::CharacterType::Skin, CurrencyType::Gold, 1);
    log_.Clear();
    MakeGrants().AddItem(ItemType::Character, "ch.once", 2'000'000'000);
    EXPECT_TRUE(Owns("ch.once"));
    // If the amount were looped over, the second round would find the character owned and warn, so
    // a count of zero proves a single grant.
    EXPECT_EQ(log_.Count(LogType::Warning), 0u) << LogText();
}

TEST_F(ItemGrantsTest, BalancesSaturateAtTheSixtyFourBitLimits) {
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    // Amounts are 32-bit and balances 64-bit, so one call can only cross a limit from close by;
    // hence the starts within 5 of Max or Min.
    constexpr int32_t Big = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int64_t start;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert to it.
        void (*change)(services::Grants&);
        int64_t gold;
    };
    // The last two rows guard against clamping too early: Max - 5 plus 5 lands exactly on Max, and
    // 10 less 4 is simply 6.
    const Case cases[] = {
        {"add gold", Max - 5, [](services::Grants& g) { g.AddGold(Big); }, Max},
        {"add money", Max - 5, [](services::Grants& g) { g.AddMoney(CurrencyType::Gold, Big); },
         Max},
        {"add money negative", Min + 5,
         [](services::Grants& g) { g.AddMoney(CurrencyType::Gold, -Big); }, Min},
        {"spend", Min + 5, [](services::Grants& g) { g.SpendCoin(Big); }, Min},
        {"exact", Max - 5, [](services::Grants& g) { g.AddGold(5); }, Max},
        {"ordinary", 10, [](services::Grants& g) { g.SpendCoin(4); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWallet(c.start, c.start);
        services::Grants grants = MakeGrants();
        c.change(grants);
        EXPECT_EQ(server_->PlayerDoc()->Gold(), c.gold);
    }
    // Diamonds have their own add and spend calls, so both ends are tried again from one step
    // inside each limit.
    SetWallet(0, Max - 1);
    MakeGrants().AddDiamond(Big);
    EXPECT_EQ(server_->PlayerDoc()->Diamond(), Max);
    SetWallet(0, Min + 1);
    MakeGrants().SpendDiamond(Big);
    EXPECT_EQ(server_->PlayerDoc()->Diamond(), Min);
}

}  // namespace
