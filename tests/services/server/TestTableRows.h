/*
 * Each helper fills one row from plain arguments and stores a shared const copy under its id in
 * the GameDataSet singleton. The tables are process-wide state, so a row has to be added before
 * the server call that looks it up. A package sold in the shop needs two rows, one from
 * AddPackageRow and a shop row whose reference points at it.
 */
#pragma once

// Rows the server tests add to the loaded tables. A row sold in the store names the product
// "p." + its id.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "data/config/GameDataSet.h"

namespace servertest {

inline void AddCharacterRow(const std::string& id, data::CharacterType type,
                            data::CurrencyType currency, int32_t price,
                            data::CharacterUnlockType unlock = data::CharacterUnlockType::Payment) {
    data::CharacterItemData row;
    row.itemType = data::ItemType::Character;
    row.itemID = id;
    row.type = type;
    row.UnlockType = unlock;
    row.Payment.Currency = currency;
    row.Payment.Price = price;
    row.ProductID = "p." + id;
    data::GameDataSet::Instance().characterItemDataDictionary.Set(
        id, std::make_shared<const data::CharacterItemData>(row));
}

// extra can name another currency row, which is how a chain of grants is built: buying the first
// row grants the linked ones too.
inline void AddCurrencyRow(const std::string& id, data::CurrencyType currency, int32_t amount,
                           const std::string& extra = "") {
    data::CurrencyItemData row;
    row.itemType = data::ItemType::Currency;
    row.itemID = id;
    row.CurrencyType = currency;
    row.Amount = amount;
    row.Extra = extra;
    data::GameDataSet::Instance().currencyItemDataDictionary.Set(
        id, std::make_shared<const data::CurrencyItemData>(row));
}

// refID has to be the id of a row in the table that refType selects; nothing is checked here.
inline void AddShopRow(const std::string& id, data::ItemType category, data::CurrencyType currency,
                       int32_t price, data::ItemType refType, const std::string& refID) {
    data::ShopItemData row;
    row.Category = category;
    row.Currency = currency;
    row.DefaultPrice = core::Decimal(price);
    row.ItemRef = data::ItemReferenceData(refType, refID);
    row.ProductID = "p." + id;
    data::GameDataSet::Instance().shopItemDataDictionary.Set(
        id, std::make_shared<const data::ShopItemData>(row));
}

inline void AddPackageRow(const std::string& id, data::PackageCategoryFlag flag, bool repeat,
                          std::optional<data::PackageItemData::ValidityPeriod> period,
                          std::vector<data::Reward> rewards) {
    data::PackageItemData row;
    row.itemType = data::ItemType::Package;
    row.itemID = id;
    row.ItemCategory = flag;
    row.IsRepeatBuy = repeat;
    // The flag follows from the argument, so std::nullopt gives a package with no time limit and
    // row.Period keeps its default.
    row.EnablePeriod = period.has_value();
    if (period)
        row.Period = *period;
    row.Data = std::move(rewards);
    data::GameDataSet::Instance().packageItemDataDictionary.Set(
        id, std::make_shared<const data::PackageItemData>(row));
}

}  // namespace servertest
