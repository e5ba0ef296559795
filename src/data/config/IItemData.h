#pragma once

#include <string>

#include "data/config/ItemEnums.h"

namespace data {

// Anything that names an item: its type and id.
class IItemData {
public:
    virtual ~IItemData() = default;
    virtual data::ItemType ItemType() const = 0;
    virtual const std::string& ItemID() const = 0;
};

// The item records of the tables (currencies, characters, fragments, packages). Their type
// and id are the JSON keys "ItemType" and "ItemID".
struct ItemRecord : IItemData {
    data::ItemType itemType = data::ItemType::None;
    std::string itemID;

    data::ItemType ItemType() const override { return itemType; }
    const std::string& ItemID() const override { return itemID; }
};

}  // namespace data
