#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>

#include "data/config/IItemData.h"
#include "engine/fields/Fields.h"

namespace data {

// An item type and id, compared by value. Tables write it as {"ItemType": ..., "ItemID": ...}.
class ItemReferenceData : public IItemData {
public:
    ItemReferenceData() = default;
    ItemReferenceData(data::ItemType itemType, std::string itemID)
        : itemType(itemType), itemID(std::move(itemID)) {}

    data::ItemType ItemType() const override { return itemType; }
    const std::string& ItemID() const override { return itemID; }

    // "[ItemReferenceData: ItemType=Character, ItemID=1001]".
    std::string ToString() const;
    // The item type's number XOR the id's hash.
    std::size_t Hash() const;

    friend bool operator==(const ItemReferenceData& a, const ItemReferenceData& b) {
        return a.itemType == b.itemType && a.itemID == b.itemID;
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("ItemType", &ItemReferenceData::itemType),
                               engine::Field("ItemID", &ItemReferenceData::itemID));
    }

private:
    data::ItemType itemType = data::ItemType::None;
    std::string itemID;
};

}  // namespace data

template <>
struct std::hash<data::ItemReferenceData> {
    std::size_t operator()(const data::ItemReferenceData& value) const { return value.Hash(); }
};
