/*
 * Changes a progress record on behalf of both mission classes, keeping no state of its own.
 */
#include "data/mission/MissionSteps.h"

#include <optional>

#include "data/mission/KpiRules.h"
#include "engine/fields/Enum.h"

namespace data {

void ApplyKpiEvent(IMissionMessage& record, KPIType countedType, KPIValueOperation operation,
                   int64_t target, KPIType type, int32_t value) {
    if (type != countedType)
        return;
    // Tests whether a result exists, not its value, so a result of 0 is stored too.
    if (const std::optional<int32_t> next =
            FoldKpiValue(operation, record.CurrentValue(), value, target))
        record.SetCurrentValue(*next);
}

void MarkMissionCompleted(IMissionMessage& record, const core::ILogger& logger) {
    // Read before the setter runs, so the warning names the old state.
    const MissionState state = record.State();
    if (state != MissionState::Uncompleted)
        logger.Warn("Invalid mission state {0}", engine::EnumToString(state));
    record.SetState(MissionState::Completed);
}

}  // namespace data
