#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/config/RequiredList.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"

namespace data {

// One day of the seven-day sign-in ("Common/DailyRewardData").
struct DailyRewardData {
    int32_t Day = 0;
    std::string Title;  // text key
    std::string Description;
    std::optional<std::vector<Reward>> Rewards;  // absent is not empty

    // What the day grants; a row without the list throws TableError.
    const std::vector<Reward>& RequiredRewards() const {
        return RequiredList(Rewards, "Sign-in day " + std::to_string(Day) + ": Rewards");
    }

    static constexpr auto DeclaredFields() {
        using T = DailyRewardData;
        return std::make_tuple(engine::Field("Day", &T::Day), engine::Field("Title", &T::Title),
                               engine::Field("Description", &T::Description),
                               engine::Field("Rewards", &T::Rewards));
    }
};

}  // namespace data
