#pragma once

#include <cstdint>
#include <tuple>

#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// One timed box slot (State.BattleGachaBoxItems, keyed by slot index).
class BattleGachaBoxItem final : public EntryRecord<BattleGachaBoxItem> {
public:
    DECLARE_PROPERTIES(BattleGachaBoxItem, core::PlainObject) {
        CORE_PROPERTY(Index);
        CORE_PROPERTY(ItemID);
        CORE_PROPERTY(UnlockDate);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = BattleGachaBoxItem;
        return std::make_tuple(engine::Field("Index", &T::Index_),
                               engine::Field("ItemID", &T::ItemID_),
                               engine::Field("UnlockDate", &T::UnlockDate_));
    }

    MESSAGE_PROPERTY(int32_t, Index, 0)
    MESSAGE_PROPERTY(core::OptionalString, ItemID, 1)
    // When the box opens.
    MESSAGE_PROPERTY(core::DateTime, UnlockDate, 2)
};

}  // namespace data

CORE_TYPE_NAME(data::BattleGachaBoxItem, "Vorrel.Kestrun.BattleGachaBoxItem");
