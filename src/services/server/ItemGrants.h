#pragma once

// The wallet and the grants of table items over the player's documents: what the shop, the
// sign-in, the missions and the gacha boxes hand out.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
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
    void AddGold(int32_t amount) { player_.SetGold(player_.Gold() + CheckCurrencyAmount(amount)); }
    void AddDiamond(int32_t amount) {
        player_.SetDiamond(player_.Diamond() + CheckCurrencyAmount(amount));
    }
    void SpendCoin(int32_t amount) {
        player_.SetGold(player_.Gold() - CheckCurrencyAmount(amount));
    }
    void SpendDiamond(int32_t amount) {
        player_.SetDiamond(player_.Diamond() - CheckCurrencyAmount(amount));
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

    // Adds without clamping: a negative amount lowers the balance, possibly below zero.
    void AddMoney(data::CurrencyType currency, int32_t amount) {
        switch (currency) {
            case data::CurrencyType::CNY:
                return;
            case data::CurrencyType::Diamond:
                player_.SetDiamond(player_.Diamond() + amount);
                return;
            case data::CurrencyType::Gold:
                player_.SetGold(player_.Gold() + amount);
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
            default:
                break;
        }
        const data::ItemReferenceData reference(item.ItemType(), itemID);
        for (int32_t i = 0; i < amount; ++i)
            AddItem(&reference);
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
                AddPackage(tables_.GetPackageItemData(itemID).get());
                return;
            case data::ItemType::Advertisement:
                if (auto row = tables_.GetAdvertisementItemData(itemID); row && row->RewardItems)
                    AddItems(*row->RewardItems);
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

    void AddPackage(const data::PackageItemData* row) {
        if (!CheckItemData(row, data::ItemType::Package))
            return;
        if (row->Data)
            AddItems(*row->Data);
    }

    // ---- Package flags ----

    data::PackageCategoryFlag PackageFlag() const {
        const auto& state = player_.PaymentState();
        return state ? state->PackageFlag() : data::PackageCategoryFlag::None;
    }
    bool CheckPackageFlag(data::PackageCategoryFlag flag) const {
        return (flag & PackageFlag()) != data::PackageCategoryFlag::None;
    }
    // A fresh payment state, so the Player push carries the change.
    void SetPackageFlag(data::PackageCategoryFlag flag) {
        auto state = std::make_shared<data::PaymentStateMessage>();
        state->SetPackageFlag(PackageFlag() | flag);
        player_.SetPaymentState(state);
    }

private:
    data::Player& player_;
    data::Inventory& inventory_;
    const data::GameDataSet& tables_;
};

}  // namespace services
