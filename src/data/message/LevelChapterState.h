#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The unlock record of one level (State.LevelChapterStates, keyed by level id).
class LevelChapterState final : public EntryRecord<LevelChapterState> {
public:
    DECLARE_PROPERTIES(LevelChapterState, core::PlainObject) {
        CORE_PROPERTY(LevelChapterID);
        CORE_PROPERTY(LevelChapterStarNumber);
        CORE_PROPERTY(IsUnlock);
        CORE_PROPERTY(IsNew);
    }

public:
    static constexpr auto MarkedProperties() {
        using T = LevelChapterState;
        return std::make_tuple(engine::Field("LevelChapterID", &T::LevelChapterID_),
                               engine::Field("LevelChapterStarNumber", &T::LevelChapterStarNumber_),
                               engine::Field("IsUnlock", &T::IsUnlock_),
                               engine::Field("IsNew", &T::IsNew_));
    }

    MESSAGE_PROPERTY(int32_t, LevelChapterID, 0)
    MESSAGE_PROPERTY(int32_t, LevelChapterStarNumber, 1)
    // The level can be played.
    MESSAGE_PROPERTY(bool, IsUnlock, 2)
    // Unlocked but not yet seen.
    MESSAGE_PROPERTY(bool, IsNew, 3)
};

}  // namespace data

CORE_TYPE_NAME(data::LevelChapterState, "Vorrel.Kestrun.LevelChapterState");
