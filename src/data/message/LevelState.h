#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "data/message/EntryEnums.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The result of one level (State.LevelStates, keyed by level id).
class LevelState final : public EntryRecord<LevelState> {
public:
    DECLARE_PROPERTIES(LevelState, core::PlainObject) {
        CORE_PROPERTY(LevelID);
        CORE_PROPERTY(BestStarLevel);
        CORE_PROPERTY(LastStarLevel);
        CORE_PROPERTY(BestScore);
        CORE_PROPERTY(UnlockState);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = LevelState;
        return std::make_tuple(engine::Field("LevelID", &T::LevelID_),
                               engine::Field("BestStarLevel", &T::BestStarLevel_),
                               engine::Field("LastStarLevel", &T::LastStarLevel_),
                               engine::Field("BestScore", &T::BestScore_),
                               engine::Field("UnlockState", &T::UnlockState_));
    }

    MESSAGE_PROPERTY(int32_t, LevelID, 0)
    MESSAGE_PROPERTY(LevelStarNumber, BestStarLevel, 1)
    MESSAGE_PROPERTY(LevelStarNumber, LastStarLevel, 2)
    MESSAGE_PROPERTY(int32_t, BestScore, 3)
    MESSAGE_PROPERTY(LevelUnlockState, UnlockState, 4)
};

}  // namespace data

CORE_TYPE_NAME(data::LevelState, "Vorrel.Kestrun.LevelState");
