/*
 * Describes missions and the rules for the counters that drive them. A mission names its counter
 * in Type, and the KPIConfig row for that counter says how reports change the current value and
 * which test completes the mission. These rows hold starting values and targets, not a player's
 * progress. Rewards differ by kind: a daily mission has an optional list with a checked accessor,
 * an achievement has a plain list, and an avatar mission has none.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/config/DataColumns.h"
#include "data/config/KpiEnums.h"
#include "data/config/RequiredList.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"

// The rows of "Common/KPIConfig", "Common/AvatarMissionData" and "Common/MissionData".
namespace data {

// How one kind of game counter feeds missions.
struct KPIConfig {
    KPIType Type = KPIType::None;
    KPIValueOperation Operation = KPIValueOperation::Add;
    // Starts as Never, so a config whose Function is left unset doesn't complete missions.
    KPICompleteFunction Function = KPICompleteFunction::Never;
    KPICategory Category = KPICategory::Game;
    // None means that no other counter is named.
    KPIType RelatedType = KPIType::None;
    std::string Description;

    static constexpr auto DeclaredFields() {
        using T = KPIConfig;
        return std::make_tuple(
            engine::Field("Type", &T::Type), engine::Field("Operation", &T::Operation),
            engine::Field("Function", &T::Function), engine::Field("Category", &T::Category),
            engine::Field("RelatedType", &T::RelatedType),
            engine::Field("Description", &T::Description));
    }
};

// The mission that unlocks a character (CharacterItemData::MissionID names it).
struct AvatarMissionData {
    int32_t MissionID = 0;
    std::string AchievmentName;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t InitialValue = 0;
    int32_t TargetValue = 0;
    // Kept apart from TargetValue, so the number on screen can differ from the one the mission is
    // tested against. Changing one doesn't change the other.
    int32_t DisPlayTargetValue = 0;  // the target shown: "{0}/{1}" with this as {1}

    // The quoted names are the keys used by the tables, spelling and capitals included. A member
    // can be renamed freely as long as its quoted name stays the same.
    static constexpr auto DeclaredFields() {
        using T = AvatarMissionData;
        return std::make_tuple(engine::Field("MissionID", &T::MissionID),
                               engine::Field("AchievmentName", &T::AchievmentName),
                               engine::Field("Description", &T::Description),
                               engine::Field("Type", &T::Type),
                               engine::Field("InitialValue", &T::InitialValue),
                               engine::Field("TargetValue", &T::TargetValue),
                               engine::Field("DisPlayTargetValue", &T::DisPlayTargetValue));
    }
};

// A daily mission; each daily draw takes one of every MissionType.
struct DailyMissionData {
    int32_t MissionID = 0;
    DailyMissionType MissionType = DailyMissionType::Game;
    std::string Description;
    KPIType Type = KPIType::None;
    int32_t TargetValue = 0;
    int32_t ActivityScore = 0;
    // Test for presence before reading this directly, or go through RequiredRewards, which does
    // so. An empty list is a valid way to say that the mission grants nothing.
    std::optional<std::vector<Reward>> Rewards;  // absent is not empty
    std::string GotoWayItemID;

    // What a claim grants; a row without the list throws TableError.
    const std::vector<Reward>& RequiredRewards() const {
        // The number is turned into text for the message: mission 12 without a list gives "Daily
        // mission 12: Rewards has no list; write [] for none". The returned reference points into
        // this row, not into the temporary text.
        return RequiredList(Rewards, "Daily mission " + std::to_string(MissionID) + ": Rewards");
    }

    static constexpr auto DeclaredFields() {
        using T = DailyMissionData;
        return std::make_tuple(engine::Field("MissionID", &T::MissionID),
                               engine::Field("MissionType", &T::MissionType),
                               engine::Field("Description", &T::Description),
                               engine::Field("Type", &T::Type),
                               engine::Field("TargetValue", &T::TargetValue),
                               engine::Field("ActivityScore", &T::ActivityScore),
                               engine::Field("Rewards", &T::Rewards),
                               engine::Field("GotoWayItemID", &T::GotoWayItemID));
    }
};

// An achievement with levels; TargetValues holds the target per level (row = level from 0).
struct AchievementMissionData {
    int32_t MissionID = 0;
    std::string AchievmentName;
    std::string Description;
    int32_t MaxLevel = 0;
    KPIType Type = KPIType::None;
    int32_t InitialValue = 0;
    // Targets are 64-bit here, unlike the 32-bit TargetValue of the other missions, so don't
    // narrow them when comparing. Level 0 reads row 0 and level 2 reads row 2, the third target.
    ListDataColumn<int64_t> TargetValues;
    ListDataColumn<int32_t> ActivityScores;
    // Holds whole rewards with type, id and amount, not ids alone. Being a plain vector, it can't
    // tell an absent list from an empty one, so there is no throwing accessor for it.
    std::vector<Reward> RewardIDList;
    std::string GotoWayItemID;

    static constexpr auto DeclaredFields() {
        using T = AchievementMissionData;
        return std::make_tuple(
            engine::Field("MissionID", &T::MissionID),
            engine::Field("AchievmentName", &T::AchievmentName),
            engine::Field("Description", &T::Description), engine::Field("MaxLevel", &T::MaxLevel),
            engine::Field("Type", &T::Type), engine::Field("InitialValue", &T::InitialValue),
            engine::Field("TargetValues", &T::TargetValues),
            engine::Field("ActivityScores", &T::ActivityScores),
            engine::Field("RewardIDList", &T::RewardIDList),
            engine::Field("GotoWayItemID", &T::GotoWayItemID));
    }
};

}  // namespace data
