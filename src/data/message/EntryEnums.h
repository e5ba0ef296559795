#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace data {

// Stars earned on a level.
enum class LevelStarNumber : int32_t { None = 0, One = 1, Two = 2, Three = 3 };
ENGINE_ENUM(LevelStarNumber, None, One, Two, Three)

enum class LevelUnlockState : int32_t { Lock = 0, Unlock = 1, Finish = 2 };
ENGINE_ENUM(LevelUnlockState, Lock, Unlock, Finish)

// Progress of a mission: counting, done but not yet claimed, reward taken.
enum class MissionState : int32_t { Uncompleted = 0, Completed = 1, Claimed = 2 };
ENGINE_ENUM(MissionState, Uncompleted, Completed, Claimed)

// State of an advert placement's counter.
enum class AdsItemSate : int32_t { CountDown = 0, CountDownComplete = 1, Finish = 2 };
ENGINE_ENUM(AdsItemSate, CountDown, CountDownComplete, Finish)

}  // namespace data
