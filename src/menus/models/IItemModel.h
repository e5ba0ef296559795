#pragma once

#include <string>

#include "data/config/ItemEnums.h"

namespace menus {

// What every item icon model offers the shop and reward widgets.
class IItemModel {
public:
    virtual ~IItemModel() = default;
    virtual data::ItemType ItemType() const = 0;
    virtual std::string AssetName() const = 0;
    virtual std::string ItemIcon() const = 0;
    virtual std::string GradeName() const = 0;
};

}  // namespace menus
