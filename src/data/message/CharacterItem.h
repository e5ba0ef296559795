#pragma once

#include <tuple>

#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// One owned character or skin (Inventory.CharacterItems, keyed by item id).
class CharacterItem final : public EntryRecord<CharacterItem> {
public:
    DECLARE_PROPERTIES(CharacterItem, core::PlainObject) {
        CORE_PROPERTY(ItemID);
        CORE_PROPERTY(IsNewFlag);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = CharacterItem;
        return std::make_tuple(engine::Field("ItemID", &T::ItemID_),
                               engine::Field("IsNewFlag", &T::IsNewFlag_));
    }

    MESSAGE_PROPERTY(core::OptionalString, ItemID, 0)
    // Owned but not yet seen.
    MESSAGE_PROPERTY(bool, IsNewFlag, 1)
};

}  // namespace data

CORE_TYPE_NAME(data::CharacterItem, "Vorrel.Kestrun.CharacterItem");
