/*
 * Defines the vocabulary of mission rows: which counter a mission follows, how a reported value
 * changes the current one, and which test decides completion. Each enum is followed by an
 * ENGINE_ENUM line that repeats its enumerators in the same order, so a new enumerator belongs in
 * both places.
 */
#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

// The game counters and how missions follow them.
namespace data {

// The nine Collect counters from 4 to 12 have Cumulative partners exactly 12 higher: CollectRed is
// 4 and CumulativeCollectRed is 16. Score (1 and 14) and GoalZone (2 and 15) are 13 apart, so a
// partner can't be found by one fixed offset.
enum class KPIType : int32_t {
    None = 0,
    Score = 1,
    GoalZone = 2,
    TimeTicks = 3,
    CollectRed = 4,
    CollectYellow = 5,
    CollectBlue = 6,
    CollectGreen = 7,
    CollectMulticolour = 8,
    CollectColorBall = 9,
    CollectDiamond = 10,
    CollectObstacleItem = 11,
    CollectDashItem = 12,
    FinishTheLevel = 13,
    CumulativeScore = 14,
    CumulativeGoalZone = 15,
    CumulativeCollectRed = 16,
    CumulativeCollectYellow = 17,
    CumulativeCollectBlue = 18,
    CumulativeCollectGreen = 19,
    CumulativeCollectMulticolour = 20,
    CumulativeCollectColorBall = 21,
    CumulativeCollectDiamond = 22,
    CumulativeCollectObstacleItem = 23,
    CumulativeCollectDashItem = 24,
    FinishLevelAmount = 25,
    WatchVideoAdAmount = 26,
    StartGameAmount = 27,
    GacahboxAmount = 28,
    FinishSpeedLevelAmount = 29,
    FinishClassicLevelAmount = 30,
    CumulativeEndlessScore = 31
};
ENGINE_ENUM(KPIType, None, Score, GoalZone, TimeTicks, CollectRed, CollectYellow, CollectBlue,
            CollectGreen, CollectMulticolour, CollectColorBall, CollectDiamond, CollectObstacleItem,
            CollectDashItem, FinishTheLevel, CumulativeScore, CumulativeGoalZone,
            CumulativeCollectRed, CumulativeCollectYellow, CumulativeCollectBlue,
            CumulativeCollectGreen, CumulativeCollectMulticolour, CumulativeCollectColorBall,
            CumulativeCollectDiamond, CumulativeCollectObstacleItem, CumulativeCollectDashItem,
            FinishLevelAmount, WatchVideoAdAmount, StartGameAmount, GacahboxAmount,
            FinishSpeedLevelAmount, FinishClassicLevelAmount, CumulativeEndlessScore)

// How a reported value is folded into a mission's current value.
enum class KPIValueOperation : int32_t { Add = 0, Overwrite = 1, OverTop = 2, EqualOverwrite = 3 };
ENGINE_ENUM(KPIValueOperation, Add, Overwrite, OverTop, EqualOverwrite)

// The test of a mission's current value against its target.
enum class KPICompleteFunction : int32_t {
    // The current value stands on the left of the test: with a target of 10, GreaterEqual is met
    // at 10 but Greater only from 11. Never is also what KPIConfig::Function starts as.
    Never = 0,
    Less = 1,
    LessEqual = 2,
    Greater = 3,
    GreaterEqual = 4,
    Equal = 5,
    NotEqual = 6,
    Always = 7
};
ENGINE_ENUM(KPICompleteFunction, Never, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual,
            Always)

enum class KPICategory : int32_t { Game = 0, Level = 1, Character = 2 };
ENGINE_ENUM(KPICategory, Game, Level, Character)

// The groups of daily missions; each daily draw takes one mission of every group.
enum class DailyMissionType : int32_t { Game = 0, Level = 1, Collect = 2 };
ENGINE_ENUM(DailyMissionType, Game, Level, Collect)

}  // namespace data
