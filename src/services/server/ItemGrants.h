#pragma once

// The wallet and the grants of table items over the player's documents: what the shop, the
// sign-in, the missions and the gacha boxes hand out.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/TarnelLogger.h"
#include "data/config/GameDataSet.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/message/PaymentStateMessage.h"
#include "engine/fields/Enum.h"
#include "services/client/ResultEnums.h"
#include "services/server/LocalServerService.h"

namespace services {

namespace grants {

inline const core::ILogger& Logger() {
    return core::LoggerFor<LocalServerService>();
}

template <class E>
std::string Name(E value) {
    return engine::EnumToString(value);
}

// amount x factor held within the 32-bit range, so large table amounts or counts cannot
// overflow.
inline int32_t Scaled(int32_t amount, int32_t factor) {
    const int64_t product = static_cast<int64_t>(amount) * factor;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// a + b held within the 64-bit range: a forged or damaged save can hold any balance.
inline int64_t SaturatedAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace grants

// The wallet and the grants over the player's documents and the tables. None of them saves
// or pushes; the operations that use them do.
class Grants {
public:
    Grants(data::Player& player, data::Inventory& inventory, const data::GameDataSet& tables)
        : player_(player), inventory_(inventory), tables_(tables) {}

    // ---- Wallet ----

    static int64_t CheckCurrencyAmount(int32_t amount) {
        if (amount < 0) {
            grants::Logger().Warn("Value is negative");
            return 0;
        }
        return amount;
    }
    // Every balance change saturates at the 64-bit limits.
    void AddGold(int32_t amount) {
        player_.SetGold(grants::SaturatedAdd(player_.Gold(), CheckCurrencyAmount(amount)));
    }
    void AddDiamond(int32_t amount) {
        player_.SetDiamond(grants::SaturatedAdd(player_.Diamond(), CheckCurrencyAmount(amount)));
    }
    void SpendCoin(int32_t amount) {
        player_.SetGold(grants::SaturatedAdd(player_.Gold(), -CheckCurrencyAmount(amount)));
    }
    void SpendDiamond(int32_t amount) {
        player_.SetDiamond(grants::SaturatedAdd(player_.Diamond(), -CheckCurrencyAmount(amount)));
    }

    // Takes the price without testing the balance; callers test CanAfford first.
    void Spend(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::CNY:
                return;
            case data::CurrencyType::Diamond:
                SpendDiamond(amount);
                return;
            case data::CurrencyType::Gold:
                SpendCoin(amount);
                return;
        }
        grants::Logger().Error("Invalid currency type {0}", grants::Name(currency));
    }

    // Adds without clamping at zero: a negative amount lowers the balance, possibly below
    // zero (saturating at the 64-bit limits).
    void AddMoney(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::CNY:
                return;
            case data::CurrencyType::Diamond:
                player_.SetDiamond(grants::SaturatedAdd(player_.Diamond(), amount));
                return;
            case data::CurrencyType::Gold:
                player_.SetGold(grants::SaturatedAdd(player_.Gold(), amount));
                return;
        }
        grants::Logger().Error("Invalid currency type {0}", grants::Name(currency));
    }

    bool CanAfford(data::CurrencyType currency, int32_t price) const {
        switch (currency) {
            case data::CurrencyType::Gold:
                return player_.Gold() >= price;
            case data::CurrencyType::Diamond:
                return player_.Diamond() >= price;
            case data::CurrencyType::CNY:
                return true;  // the store takes the money
        }
        grants::Logger().Error("Invalid currency type {0}", grants::Name(currency));
        return false;
    }

    static InventoryResult GetInventoryOutOfMoneyError(data::CurrencyType currency) {
        switch (currency) {
            case data::CurrencyType::Diamond:
                return InventoryResult::NotEnoughRuble;
            case data::CurrencyType::Gold:
                return InventoryResult::NotEnoughGold;
            default:
                grants::Logger().Error("Unsupported currency type {0}", grants::Name(currency));
                return InventoryResult::NotEnoughGold;
        }
    }

    // ---- Grants ----

    static bool CheckItemData(const data::IItemData* data, data::ItemType required) {
        if (!data) {
            grants::Logger().Warn("ItemData is null");
            return false;
        }
        if (data->ItemType() != required) {
            grants::Logger().Warn("Invalid ItemType {0}, required {1}",
                                  grants::Name(data->ItemType()), grants::Name(required));
            return false;
        }
        return true;
    }

    void AddItems(const std::vector<data::Reward>& rewards, int32_t amountFactor = 1) {
        for (const data::Reward& reward : rewards)
            AddItem(reward.GetItemRef(), grants::Scaled(reward.Amount, amountFactor));
    }

    // The item-type form: a currency row grants amount x its own Amount, without its Extra.
    // Other rows are granted once however large the amount, except packages and adverts:
    // their rewards are granted amount times over (as scaled amounts, up to
    // MaxRepeatedGrants times), so no loop ever runs as often as a table says.
    void AddItem(const data::ItemReferenceData& item, int32_t amount) {
        const std::string& itemID = item.ItemID();
        switch (item.ItemType()) {
            case data::ItemType::Fragment:
                (void)tables_.GetFragmentItemData(itemID);  // fragments grant nothing
                return;
            case data::ItemType::Character:
                if (auto row = tables_.GetCharacterItemData(itemID))
                    AddCharacterItem(row.get());
                return;
            case data::ItemType::Currency:
                if (auto row = tables_.GetCurrencyItemData(itemID))
                    AddCurrency(row->CurrencyType, grants::Scaled(row->Amount, amount));
                else
                    grants::Logger().Error("Invalid currency item {0}", itemID);
                return;
            case data::ItemType::Package:
            case data::ItemType::Advertisement:
                if (amount > 0)
                    AddRewardRow(item.ItemType(), itemID, BoundedRepeat(item, amount));
                return;
            default:
                break;
        }
        if (amount > 0) {
            const data::ItemReferenceData reference(item.ItemType(), itemID);
            AddItem(&reference);
        }
    }

    void AddItem(data::ItemType itemType, const std::string& itemID, int32_t amount) {
        AddItem(data::ItemReferenceData(itemType, itemID), amount);
    }

    // The item-data form: a currency row grants its whole Extra chain.
    void AddItem(const data::IItemData* item) {
        if (!item) {
            grants::Logger().Warn("ItemData is null");
            return;
        }
        const std::string& itemID = item->ItemID();
        switch (item->ItemType()) {
            case data::ItemType::None:
                return;
            case data::ItemType::Currency:
                AddCurrency(tables_.GetCurrencyItemData(itemID).get());
                return;
            case data::ItemType::Character:
                AddCharacterItem(tables_.GetCharacterItemData(itemID).get());
                return;
            case data::ItemType::Fragment:
                (void)tables_.GetFragmentItemData(itemID);
                return;
            case data::ItemType::Package:
            case data::ItemType::Advertisement:
                AddRewardRow(item->ItemType(), itemID, 1);
                return;
            default:
                grants::Logger().Error("Unhandled item type {0}", grants::Name(item->ItemType()));
                return;
        }
    }

    void AddCurrency(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::Gold:
                AddGold(amount);
                return;
            case data::CurrencyType::Diamond:
                AddDiamond(amount);
                return;
            default:
                grants::Logger().Warn("Invalid currency type {0}", grants::Name(currency));
                return;
        }
    }

    // Grants the row and then each row its Extra names in turn. A chain that comes back to
    // a row already granted is cut there with a warning, so a looping table cannot recurse
    // forever.
    void AddCurrency(const data::CurrencyItemData* row) {
        std::set<std::string> granted;
        while (CheckItemData(row, data::ItemType::Currency)) {
            granted.insert(row->itemID);
            AddCurrency(row->CurrencyType, row->Amount);
            if (row->Extra.empty())
                return;
            if (granted.contains(row->Extra)) {
                grants::Logger().Warn(
                    "Currency item {0} loops back to {1}; the rest is not granted", row->itemID,
                    row->Extra);
                return;
            }
            row = tables_.GetCurrencyItemData(row->Extra).get();
        }
    }

    void AddCharacterItem(const data::CharacterItemData* row) {
        if (!CheckItemData(row, data::ItemType::Character))
            return;
        if (inventory_.GetCharacterItem(row->itemID)) {
            grants::Logger().Warn("Character {0} already added.", row->itemID);
            return;
        }
        inventory_.AddCharacter(*row);
    }

    void AddPackage(const data::PackageItemData* row, int32_t times = 1) {
        if (!CheckItemData(row, data::ItemType::Package))
            return;
        const RowGuard guard(*this, data::ItemType::Package, row->itemID);
        if (guard.Looped() || !row->Data)
            return;
        AddItems(*row->Data, times);
    }

    // How often one grant may repeat a package or an advert; a larger amount is cut to it.
    static constexpr int32_t MaxRepeatedGrants = 1000;

    // ---- Package flags ----

    data::PackageCategoryFlag PackageFlag() const {
        const auto& state = player_.PaymentState();
        return state ? state->PackageFlag() : data::PackageCategoryFlag::None;
    }
    bool CheckPackageFlag(data::PackageCategoryFlag flag) const {
        return (flag & PackageFlag()) != data::PackageCategoryFlag::None;
    }
    // Changes the payment state in place, so the Player push carries the changed flag alone
    // (a player without one gets a new record).
    void SetPackageFlag(data::PackageCategoryFlag flag) {
        if (const auto& state = player_.PaymentState()) {
            state->SetPackageFlag(state->PackageFlag() | flag);
            return;
        }
        auto state = std::make_shared<data::PaymentStateMessage>();
        state->SetPackageFlag(flag);
        player_.SetPaymentState(state);
    }

private:
    // Marks a package or advert row as being granted while it lives. A row that is already
    // being granted further up (its rewards name it again, directly or through others) is
    // a loop: it is cut there, with one warning for the whole grant.
    class RowGuard {
    public:
        RowGuard(Grants& owner, data::ItemType type, const std::string& itemID)
            : owner_(owner), looped_(owner.IsGranting(type, itemID)) {
            if (looped_) {
                if (!std::exchange(owner_.loopWarned_, true))
                    grants::Logger().Warn(
                        "{0} {1} grants itself through its rewards; the loop is cut there",
                        grants::Name(type), itemID);
                return;
            }
            owner_.granting_.emplace_back(type, itemID);
        }
        ~RowGuard() {
            if (looped_)
                return;
            owner_.granting_.pop_back();
            if (owner_.granting_.empty())
                owner_.loopWarned_ = false;
        }
        RowGuard(const RowGuard&) = delete;
        RowGuard& operator=(const RowGuard&) = delete;
        bool Looped() const { return looped_; }

    private:
        Grants& owner_;
        bool looped_;
    };

    bool IsGranting(data::ItemType type, const std::string& itemID) const {
        return std::find(granting_.begin(), granting_.end(), std::pair(type, itemID)) !=
               granting_.end();
    }

    static int32_t BoundedRepeat(const data::ItemReferenceData& item, int32_t amount) {
        if (amount <= MaxRepeatedGrants)
            return amount;
        grants::Logger().Warn("{0} {1} granted {2} times; only {3} are granted",
                              grants::Name(item.ItemType()), item.ItemID(), amount,
                              MaxRepeatedGrants);
        return MaxRepeatedGrants;
    }

    // A package's or an advert's rewards, `times` over.
    void AddRewardRow(data::ItemType type, const std::string& itemID, int32_t times) {
        if (type == data::ItemType::Package) {
            AddPackage(tables_.GetPackageItemData(itemID).get(), times);
            return;
        }
        const auto row = tables_.GetAdvertisementItemData(itemID);
        if (!row || !row->RewardItems)
            return;
        const RowGuard guard(*this, type, itemID);
        if (!guard.Looped())
            AddItems(*row->RewardItems, times);
    }

    std::vector<std::pair<data::ItemType, std::string>> granting_;  // outermost first
    bool loopWarned_ = false;

    data::Player& player_;
    data::Inventory& inventory_;
    const data::GameDataSet& tables_;
};

}  // namespace services
