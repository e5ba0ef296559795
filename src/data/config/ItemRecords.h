#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/DateTime.h"
#include "data/config/IItemData.h"
#include "data/config/ItemEnums.h"
#include "data/config/Payment.h"
#include "data/config/RequiredList.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"

// The item rows: currencies, characters, fragments and packages ("Common/CurrencyItems",
// "Common/CharacterItems", "Common/FragmentItems", "Common/PackageItemData").
namespace data {

// A currency grant.
struct CurrencyItemData : ItemRecord {
    data::CurrencyType CurrencyType = data::CurrencyType::Gold;
    int32_t Amount = 0;
    std::string Extra;  // id of a further currency row granted with this one; "" for none
    std::string IconName;
    std::string Name;  // text key; the shop formats the text with Amount as {0}
    std::string Description;

    static constexpr auto DeclaredFields() {
        using T = CurrencyItemData;
        return std::make_tuple(
            engine::Field("ItemType", &T::itemType), engine::Field("ItemID", &T::itemID),
            engine::Field("CurrencyType", &T::CurrencyType), engine::Field("Amount", &T::Amount),
            engine::Field("Extra", &T::Extra), engine::Field("IconName", &T::IconName),
            engine::Field("Name", &T::Name), engine::Field("Description", &T::Description));
    }
};

// A train body (Skin) or head (Weapon) the player can own and select.
struct CharacterItemData : ItemRecord {
    CharacterType type = CharacterType::None;
    std::string IconName;
    std::string Name;
    std::string Desc;
    std::string AssetName;  // "Prefabs/role/{0}" for a Skin, "Prefabs/weapon/{0}" for a Weapon
    std::string uiAssetName;
    CharacterGrade Grade = CharacterGrade::A;
    CharacterUnlockType UnlockType = CharacterUnlockType::Payment;
    data::Payment Payment;
    std::string ProductID;  // the store product of a CNY price
    int32_t MissionID = 0;  // the avatar mission that unlocks it; 0 for none
    std::string NormalMaterialName;
    std::string LockMaterialName;

    static constexpr auto DeclaredFields() {
        using T = CharacterItemData;
        return std::make_tuple(
            engine::Field("ItemType", &T::itemType), engine::Field("ItemID", &T::itemID),
            engine::Field("type", &T::type), engine::Field("IconName", &T::IconName),
            engine::Field("Name", &T::Name), engine::Field("Desc", &T::Desc),
            engine::Field("AssetName", &T::AssetName),
            engine::Field("uiAssetName", &T::uiAssetName), engine::Field("Grade", &T::Grade),
            engine::Field("UnlockType", &T::UnlockType), engine::Field("Payment", &T::Payment),
            engine::Field("ProductID", &T::ProductID), engine::Field("MissionID", &T::MissionID),
            engine::Field("NormalMaterialName", &T::NormalMaterialName),
            engine::Field("LockMaterialName", &T::LockMaterialName));
    }
};

// A fragment item (granted without effect).
struct FragmentItemData : ItemRecord {
    std::string IconName;
    std::string Name;
    std::string Description;
    std::string UnlockDesc;

    static constexpr auto DeclaredFields() {
        using T = FragmentItemData;
        return std::make_tuple(
            engine::Field("ItemType", &T::itemType), engine::Field("ItemID", &T::itemID),
            engine::Field("IconName", &T::IconName), engine::Field("Name", &T::Name),
            engine::Field("Description", &T::Description),
            engine::Field("UnlockDesc", &T::UnlockDesc));
    }
};

// A bundle sold in the shop.
struct PackageItemData : ItemRecord {
    // The sale window.
    struct ValidityPeriod {
        core::DateTime StartDate;
        core::DateTime EndDate;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("StartDate", &ValidityPeriod::StartDate),
                                   engine::Field("EndDate", &ValidityPeriod::EndDate));
        }
    };

    PackageCategoryFlag ItemCategory = PackageCategoryFlag::None;
    std::string IconName;
    std::string Name;
    std::string Description;
    bool IsRepeatBuy = false;
    bool EnablePeriod = false;
    ValidityPeriod Period;
    std::optional<std::vector<Reward>> Data;  // absent is not empty

    // The contents; a row without the list throws TableError.
    const std::vector<Reward>& RequiredData() const {
        return RequiredList(Data, "Package " + itemID + ": Data");
    }

    static constexpr auto DeclaredFields() {
        using T = PackageItemData;
        return std::make_tuple(
            engine::Field("ItemType", &T::itemType), engine::Field("ItemID", &T::itemID),
            engine::Field("ItemCategory", &T::ItemCategory),
            engine::Field("IconName", &T::IconName), engine::Field("Name", &T::Name),
            engine::Field("Description", &T::Description),
            engine::Field("IsRepeatBuy", &T::IsRepeatBuy),
            engine::Field("EnablePeriod", &T::EnablePeriod), engine::Field("Period", &T::Period),
            engine::Field("Data", &T::Data));
    }
};

}  // namespace data
