#pragma once

#include <cstdint>
#include <tuple>

#include "core/Dictionary.h"
#include "data/config/KpiEnums.h"
#include "data/message/EntryEnums.h"
#include "engine/fields/Fields.h"
#include "services/client/GachaboxType.h"

namespace services {

// What a finished level reports with EndStoryLevel / EndEndlessLevel: the stars, the grade
// of the box won and the level's KPI values.
struct LevelEndMessage {
    data::LevelStarNumber starNumber = data::LevelStarNumber::None;
    GachaboxType gachaboxGrade = GachaboxType::None;
    core::Dictionary<data::KPIType, int32_t> valueDictionary;

    static constexpr auto DeclaredFields() {
        using T = LevelEndMessage;
        return std::make_tuple(engine::Field("starNumber", &T::starNumber),
                               engine::Field("gachaboxGrade", &T::gachaboxGrade),
                               engine::Field("valueDictionary", &T::valueDictionary));
    }
};

}  // namespace services
