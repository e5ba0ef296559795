#pragma once

#include <cstdint>
#include <tuple>

#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryEnums.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The counter of one ad placement (State.AdItemStates, keyed by the placement's item id).
class AdvertisementItemState final : public EntryRecord<AdvertisementItemState> {
public:
    DECLARE_PROPERTIES(AdvertisementItemState, core::PlainObject) {
        CORE_PROPERTY(ItemID);
        CORE_PROPERTY(ViewCount);
        CORE_PROPERTY(StartTime);
        CORE_PROPERTY(ItemState);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = AdvertisementItemState;
        return std::make_tuple(
            engine::Field("ItemID", &T::ItemID_), engine::Field("ViewCount", &T::ViewCount_),
            engine::Field("StartTime", &T::StartTime_), engine::Field("ItemState", &T::ItemState_));
    }

    MESSAGE_PROPERTY(core::OptionalString, ItemID, 0)
    // Ads watched for this placement.
    MESSAGE_PROPERTY(int32_t, ViewCount, 1)
    // When the current countdown started.
    MESSAGE_PROPERTY(core::DateTime, StartTime, 2)
    MESSAGE_PROPERTY(AdsItemSate, ItemState, 3)
};

}  // namespace data

CORE_TYPE_NAME(data::AdvertisementItemState, "Vorrel.Kestrun.AdvertisementItemState");
