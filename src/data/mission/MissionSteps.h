#pragma once

#include <cstdint>

#include "core/ILogger.h"
#include "data/config/KpiEnums.h"
#include "data/mission/IMissionMessage.h"

// The steps that Mission and LevelMission share, over the progress record.
namespace data {

// Folds an event into the record when it is of the counted kind: the record's setter is
// called only when the operation produces a value, so other events leave it untouched.
void ApplyKpiEvent(IMissionMessage& record, KPIType countedType, KPIValueOperation operation,
                   int64_t target, KPIType type, int32_t value);

// Sets the record's state to Completed; a record that was not Uncompleted is completed all
// the same, with the warning "Invalid mission state {0}".
void MarkMissionCompleted(IMissionMessage& record, const core::ILogger& logger);

}  // namespace data
