/*
 * Describes player levels in two tables: one gives a level's title, icons, mission and rewards,
 * the other the experience it needs. Level rows and mission rows both carry a numeric MissionID,
 * and the mission row adds the counter, its starting value and its target. The experience rows
 * stand apart and share only the level number.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/config/KpiEnums.h"
#include "data/config/RequiredList.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"

// The rows of "Common/PlayerLevelData" and "Common/PlayerLevelItems".
namespace data {

// One player level.
struct PlayerLevelData {
    int32_t Level = 0;
    int32_t Score = 0;
    std::string Title;
    std::string IconName;  // the player's icon at this level
    std::string BarName;
    std::string BarBgName;
    int32_t MissionID = 0;
    std::string MissionDesc;
    std::optional<std::vector<Reward>> Rewards;  // absent is not empty

    // Throws TableError when the list is absent and returns an empty list unchanged. The reference
    // points into this row, so copy the list if it must outlive the row. Level 3 without a list is
    // reported as "Player level 3: Rewards has no list; write [] for none".
    const std::vector<Reward>& RequiredRewards() const {
        return RequiredList(Rewards, "Player level " + std::to_string(Level) + ": Rewards");
    }

    static constexpr auto DeclaredFields() {
        using T = PlayerLevelData;
        return std::make_tuple(
            engine::Field("Level", &T::Level), engine::Field("Score", &T::Score),
            engine::Field("Title", &T::Title), engine::Field("IconName", &T::IconName),
            engine::Field("BarName", &T::BarName), engine::Field("BarBgName", &T::BarBgName),
            engine::Field("MissionID", &T::MissionID),
            engine::Field("MissionDesc", &T::MissionDesc), engine::Field("Rewards", &T::Rewards));
    }
};

// A player-level mission.
struct PlayerMissionData {
    int32_t MissionID = 0;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t TargetValue = 0;
    int32_t InitialValue = 0;

    static constexpr auto DeclaredFields() {
        using T = PlayerMissionData;
        return std::make_tuple(engine::Field("MissionID", &T::MissionID),
                               engine::Field("Description", &T::Description),
                               engine::Field("Type", &T::Type),
                               engine::Field("TargetValue", &T::TargetValue),
                               engine::Field("InitialValue", &T::InitialValue));
    }
};

// Experience needed per player level; a negative value marks the last level.
struct PlayerLevelItem {
    int32_t level = 0;
    std::string detail;
    // Check the sign before comparing experience with it: against a marker such as -1, even 0
    // experience would count as enough for another level.
    int32_t needEmpirical = 0;

    static constexpr auto DeclaredFields() {
        using T = PlayerLevelItem;
        return std::make_tuple(engine::Field("level", &T::level),
                               engine::Field("detail", &T::detail),
                               engine::Field("needEmpirical", &T::needEmpirical));
    }
};

}  // namespace data
