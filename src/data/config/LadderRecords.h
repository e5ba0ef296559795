/*
 * Models the ladder as three kinds of row: groups, missions and rewards. A group carries a mission
 * id as text, the same type that the mission rows use for their own id. Mission and reward rows
 * keep their lists optional and hand them out through an accessor that throws when the list is
 * absent. The DeclaredFields tuples tie the table's key names to the members.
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
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

// The rows of "Common/LadderTournament": loaded and indexed, read by nothing yet.
namespace data {

// Six tiers of five steps, each counted down from 5 to 1, then Ace.
enum class LadderTournamentGroup : int32_t {
    // Only this first number is written and the rest count up from it, so inserting a group shifts
    // the ones after it. Counting tiers from Bronze as 0, a value is 5 * tier + (5 - step): Gold3
    // is 5 * 2 + 2 = 12. Ace follows Master1 (29) as 30.
    Bronze5 = 0,
    Bronze4,
    Bronze3,
    Bronze2,
    Bronze1,
    Silver5,
    Silver4,
    Silver3,
    Silver2,
    Silver1,
    Gold5,
    Gold4,
    Gold3,
    Gold2,
    Gold1,
    Platinum5,
    Platinum4,
    Platinum3,
    Platinum2,
    Platinum1,
    Diamond5,
    Diamond4,
    Diamond3,
    Diamond2,
    Diamond1,
    Master5,
    Master4,
    Master3,
    Master2,
    Master1,
    Ace
};
ENGINE_ENUM(LadderTournamentGroup, Bronze5, Bronze4, Bronze3, Bronze2, Bronze1, Silver5, Silver4,
            Silver3, Silver2, Silver1, Gold5, Gold4, Gold3, Gold2, Gold1, Platinum5, Platinum4,
            Platinum3, Platinum2, Platinum1, Diamond5, Diamond4, Diamond3, Diamond2, Diamond1,
            Master5, Master4, Master3, Master2, Master1, Ace)

struct LadderGroupData {
    // Starts as a real group, so a value that was never set can't be told from Bronze5.
    LadderTournamentGroup Group = LadderTournamentGroup::Bronze5;
    std::string Name;
    std::string IconName;
    // Text here, while the daily, avatar and achievement missions use 32-bit numbers for their
    // ids.
    std::string MissionID;
    ObjectDataColumn<std::string> RankRewardColumn;

    static constexpr auto DeclaredFields() {
        using T = LadderGroupData;
        return std::make_tuple(engine::Field("Group", &T::Group), engine::Field("Name", &T::Name),
                               engine::Field("IconName", &T::IconName),
                               engine::Field("MissionID", &T::MissionID),
                               engine::Field("RankRewardColumn", &T::RankRewardColumn));
    }
};

struct LadderMissionData {
    std::string MissionID;
    std::string Description;
    std::string TypeIconName;
    KPIType Type = KPIType::None;
    std::string TypeFormatDescription;
    int32_t TargetValue = 0;
    std::optional<std::vector<Reward>> Rewards;  // absent is not empty

    // Returns a reference into this row, so it lasts only while the row lives and Rewards isn't
    // replaced. An empty list is returned as it is; an absent one throws TableError. For id "7"
    // the message reads "Ladder mission 7: Rewards has no list; write [] for none".
    const std::vector<Reward>& RequiredRewards() const {
        return RequiredList(Rewards, "Ladder mission " + MissionID + ": Rewards");
    }

    static constexpr auto DeclaredFields() {
        using T = LadderMissionData;
        return std::make_tuple(
            engine::Field("MissionID", &T::MissionID),
            engine::Field("Description", &T::Description),
            engine::Field("TypeIconName", &T::TypeIconName), engine::Field("Type", &T::Type),
            engine::Field("TypeFormatDescription", &T::TypeFormatDescription),
            engine::Field("TargetValue", &T::TargetValue), engine::Field("Rewards", &T::Rewards));
    }
};

struct LadderRewardData {
    std::string RewardID;
    std::optional<std::vector<Reward>> Rewards;  // absent is not empty

    // The id goes into the error text so that a table author can find the row. That text is built
    // on each call, even when the list is present.
    const std::vector<Reward>& RequiredRewards() const {
        return RequiredList(Rewards, "Ladder reward " + RewardID + ": Rewards");
    }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("RewardID", &LadderRewardData::RewardID),
                               engine::Field("Rewards", &LadderRewardData::Rewards));
    }
};

}  // namespace data
