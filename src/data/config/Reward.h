/*
 * Joins an item reference to an amount, and splits it off again, so that config rows can share one
 * value type for what they grant.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "data/config/ItemReferenceData.h"
#include "engine/fields/Fields.h"

namespace data {

// A quantity of one item, granted by the server.
struct Reward {
    // The data:: prefix is needed because the member takes the name ItemType inside this struct.
    data::ItemType ItemType = data::ItemType::None;
    std::string ItemID;
    int32_t Amount = 0;

    Reward() = default;
    Reward(data::ItemType itemType, std::string itemID, int32_t amount)
        : ItemType(itemType), ItemID(std::move(itemID)), Amount(amount) {}
    Reward(const ItemReferenceData& item, int32_t amount)
        : Reward(item.ItemType(), item.ItemID(), amount) {}

    // Builds a new reference and leaves Amount behind.
    ItemReferenceData GetItemRef() const { return ItemReferenceData(ItemType, ItemID); }

    // Amount counts too: 5 and 10 of the same item are unequal.
    friend bool operator==(const Reward&, const Reward&) = default;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("ItemType", &Reward::ItemType),
                               engine::Field("ItemID", &Reward::ItemID),
                               engine::Field("Amount", &Reward::Amount));
    }
};

}  // namespace data
