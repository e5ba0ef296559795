#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "data/message/EntryEnums.h"
#include "data/message/EntryRecord.h"
#include "data/mission/IMissionMessage.h"
#include "engine/fields/Fields.h"

namespace data {

// The progress of one daily, character-unlock or player-level mission (State.DailyMissions,
// AvatarMissions and PlayerLevelMissions, keyed by mission id).
class MissionMessage final : public EntryRecord<MissionMessage>, public IMissionMessage {
public:
    DECLARE_PROPERTIES(MissionMessage, core::PlainObject) {
        CORE_PROPERTY(MissionID);
        CORE_PROPERTY(CurrentValue);
        CORE_PROPERTY(State);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = MissionMessage;
        return std::make_tuple(engine::Field("MissionID", &T::MissionID_),
                               engine::Field("CurrentValue", &T::CurrentValue_),
                               engine::Field("State", &T::State_));
    }

    MESSAGE_PROPERTY_OVERRIDE(int32_t, MissionID, 0)
    MESSAGE_PROPERTY_OVERRIDE(int32_t, CurrentValue, 1)
    MESSAGE_PROPERTY_OVERRIDE(MissionState, State, 2)
};

}  // namespace data

CORE_TYPE_NAME(data::MissionMessage, "Vorrel.Kestrun.MissionMessage");
