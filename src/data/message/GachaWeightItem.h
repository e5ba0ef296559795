#pragma once

#include <cstdint>
#include <tuple>

#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The weight of one rarity (State.GachaWeightItems, keyed by rarity id).
class GachaWeightItem final : public EntryRecord<GachaWeightItem> {
public:
    DECLARE_PROPERTIES(GachaWeightItem, core::PlainObject) {
        CORE_PROPERTY(RarityID);
        CORE_PROPERTY(Weight);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = GachaWeightItem;
        return std::make_tuple(engine::Field("RarityID", &T::RarityID_),
                               engine::Field("Weight", &T::Weight_));
    }

    MESSAGE_PROPERTY(core::OptionalString, RarityID, 0)
    MESSAGE_PROPERTY(int32_t, Weight, 1)
};

}  // namespace data

CORE_TYPE_NAME(data::GachaWeightItem, "Vorrel.Kestrun.GachaWeightItem");
