#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "data/message/EntryEnums.h"
#include "data/message/EntryRecord.h"
#include "data/mission/IMissionMessage.h"
#include "engine/fields/Fields.h"

namespace data {

// The progress of one multi-level achievement (State.AchievementMissions, keyed by mission
// id).
class LevelMissionMessage final : public EntryRecord<LevelMissionMessage>, public IMissionMessage {
public:
    DECLARE_PROPERTIES(LevelMissionMessage, core::PlainObject) {
        CORE_PROPERTY(MissionID);
        CORE_PROPERTY(Level);
        CORE_PROPERTY(CurrentValue);
        CORE_PROPERTY(State);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = LevelMissionMessage;
        return std::make_tuple(
            engine::Field("MissionID", &T::MissionID_), engine::Field("Level", &T::Level_),
            engine::Field("CurrentValue", &T::CurrentValue_), engine::Field("State", &T::State_));
    }

    MESSAGE_PROPERTY_OVERRIDE(int32_t, MissionID, 0)
    // The achievement level reached.
    MESSAGE_PROPERTY(int32_t, Level, 1)
    MESSAGE_PROPERTY_OVERRIDE(int32_t, CurrentValue, 2)
    MESSAGE_PROPERTY_OVERRIDE(MissionState, State, 3)
};

}  // namespace data

CORE_TYPE_NAME(data::LevelMissionMessage, "Vorrel.Kestrun.LevelMissionMessage");
