#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "core/Decimal.h"
#include "data/config/ItemEnums.h"
#include "data/config/ItemReferenceData.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

// The rows of "Common/ShopItems" and "Common/ProductData".
namespace data {

// A shop row. Its shop id is its key in the table's "ShopItems" object.
struct ShopItemData {
    ItemType Category = ItemType::None;  // the kind of item sold
    ShopType Type = ShopType::NormalShop;
    CurrencyType Currency = CurrencyType::Gold;
    core::Decimal DefaultPrice;
    ItemReferenceData ItemRef;  // the item sold
    std::string ProductID;      // the store product of a CNY row

    // DefaultPrice without its fraction, held at the ends of the 32-bit range.
    int32_t IntPrice() const;
    // DefaultPrice as shown: "0.00" in CNY, else "#" (no places; "" for 0), in the
    // invariant culture.
    std::string PriceDesc() const;

    static constexpr auto DeclaredFields() {
        using T = ShopItemData;
        return std::make_tuple(
            engine::Field("Category", &T::Category), engine::Field("Type", &T::Type),
            engine::Field("Currency", &T::Currency),
            engine::Field("DefaultPrice", &T::DefaultPrice), engine::Field("ItemRef", &T::ItemRef),
            engine::Field("ProductID", &T::ProductID));
    }
};

// What a completed store purchase grants.
struct ProductDataRef {
    // ShopItem: itemID is a shop id; Avatar: a character id.
    enum class Category : int32_t { ShopItem = 0, Avatar = 1 };

    Category category = Category::ShopItem;
    std::string itemID;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("category", &ProductDataRef::category),
                               engine::Field("itemID", &ProductDataRef::itemID));
    }
};
ENGINE_ENUM(ProductDataRef::Category, ShopItem, Avatar)

// A store product; every row is registered with the purchase service at server start.
struct ProductData {
    std::string productID;
    std::string productName;
    bool consumePurchase = false;
    std::string appleAppStoreID;
    std::string googlePlayID;
    ProductDataRef itemRef;
    std::string comment;
    std::string discountInfo;    // "" for no discount
    core::Decimal defaultPrice;  // shown when the store gives none
    bool hot = false;
    int32_t PelkGamePayCode = 0;

    static constexpr auto DeclaredFields() {
        using T = ProductData;
        return std::make_tuple(
            engine::Field("productID", &T::productID),
            engine::Field("productName", &T::productName),
            engine::Field("consumePurchase", &T::consumePurchase),
            engine::Field("appleAppStoreID", &T::appleAppStoreID),
            engine::Field("googlePlayID", &T::googlePlayID), engine::Field("itemRef", &T::itemRef),
            engine::Field("comment", &T::comment), engine::Field("discountInfo", &T::discountInfo),
            engine::Field("defaultPrice", &T::defaultPrice), engine::Field("hot", &T::hot),
            engine::Field("PelkGamePayCode", &T::PelkGamePayCode));
    }
};

}  // namespace data
