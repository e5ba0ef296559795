#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "data/config/Range.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

namespace data {

// Normal: a match against computer-driven trains; Reward: coins only.
enum class LevelCategory : int32_t { Normal = 0, Reward = 1 };
ENGINE_ENUM(LevelCategory, Normal, Reward)

// One level of "Common/Level".
struct LevelData {
    int32_t LevelID = 0;
    int32_t LevelIndex = 0;  // position in play order, the second key
    std::string detail;
    std::string levelPrefab;  // arena template "Prefabs/level/{0}"; "" for none
    std::string sceneName;
    LevelCategory levelCategory = LevelCategory::Normal;
    float limitTime = 0;   // match length, seconds
    float patrolTime = 0;  // seconds an enemy patrols before choosing again
    Range attackTimeRange;
    Range forceAttackTimeRange;
    float attackTailGailv = 0;  // chance 0..1 an attack aims at the last carriage
    float escapeArrestTime = 0;

    static constexpr auto DeclaredFields() {
        using T = LevelData;
        return std::make_tuple(
            engine::Field("LevelID", &T::LevelID), engine::Field("LevelIndex", &T::LevelIndex),
            engine::Field("detail", &T::detail), engine::Field("levelPrefab", &T::levelPrefab),
            engine::Field("sceneName", &T::sceneName),
            engine::Field("levelCategory", &T::levelCategory),
            engine::Field("limitTime", &T::limitTime), engine::Field("patrolTime", &T::patrolTime),
            engine::Field("attackTimeRange", &T::attackTimeRange),
            engine::Field("forceAttackTimeRange", &T::forceAttackTimeRange),
            engine::Field("attackTailGailv", &T::attackTailGailv),
            engine::Field("escapeArrestTime", &T::escapeArrestTime));
    }
};

}  // namespace data
