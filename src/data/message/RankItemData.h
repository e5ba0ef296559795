#pragma once

#include <cstdint>
#include <tuple>
#include <utility>

#include "core/OptionalString.h"
#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// One row of the simulated ranking (State.RankDataItems, keyed by rank), and the player's
// own row (PlayerMessage.LocalPlayerRank).
class RankItemData final : public EntryRecord<RankItemData> {
public:
    DECLARE_PROPERTIES(RankItemData, core::PlainObject) {
        CORE_PROPERTY(Icon);
        CORE_PROPERTY(Name);
        CORE_PROPERTY(Rank);
        CORE_PROPERTY(Gold);
        CORE_PROPERTY(IsLocalPlayer);
    }

public:
    RankItemData() = default;
    // Stores the five values without the setters: nothing is notified and the mask stays
    // -1, so the first write is complete.
    RankItemData(core::OptionalString icon, core::OptionalString name, int32_t rank, int32_t gold,
                 bool isLocalPlayer)
        : Icon_(std::move(icon)),
          Name_(std::move(name)),
          Rank_(rank),
          Gold_(gold),
          IsLocalPlayer_(isLocalPlayer) {}

    static constexpr auto MarkedProperties() {
        using T = RankItemData;
        return std::make_tuple(engine::Field("Icon", &T::Icon_), engine::Field("Name", &T::Name_),
                               engine::Field("Rank", &T::Rank_), engine::Field("Gold", &T::Gold_),
                               engine::Field("IsLocalPlayer", &T::IsLocalPlayer_));
    }

    MESSAGE_PROPERTY(core::OptionalString, Icon, 0)
    MESSAGE_PROPERTY(core::OptionalString, Name, 1)
    MESSAGE_PROPERTY(int32_t, Rank, 2)
    // The score shown in the ranking.
    MESSAGE_PROPERTY(int32_t, Gold, 3)
    MESSAGE_PROPERTY(bool, IsLocalPlayer, 4)
};

}  // namespace data

CORE_TYPE_NAME(data::RankItemData, "Vorrel.Kestrun.RankItemData");
