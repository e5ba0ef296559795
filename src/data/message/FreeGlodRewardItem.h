#pragma once

#include <tuple>

#include "core/DateTime.h"
#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The timer of one free-gold reward (State.FreeGlodRewardItems, keyed by reward id).
class FreeGlodRewardItem final : public EntryRecord<FreeGlodRewardItem> {
public:
    DECLARE_PROPERTIES(FreeGlodRewardItem, core::PlainObject) {
        CORE_PROPERTY(Id);
        CORE_PROPERTY(LastFetchDate);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = FreeGlodRewardItem;
        return std::make_tuple(engine::Field("Id", &T::Id_),
                               engine::Field("LastFetchDate", &T::LastFetchDate_));
    }

    MESSAGE_PROPERTY(core::OptionalString, Id, 0)
    // When it was last collected.
    MESSAGE_PROPERTY(core::DateTime, LastFetchDate, 1)
};

}  // namespace data

CORE_TYPE_NAME(data::FreeGlodRewardItem, "Vorrel.Kestrun.FreeGlodRewardItem");
