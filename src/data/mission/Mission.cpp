/*
 * Keeps one mission's progress in a shared record and measures it against a single fixed target.
 * An incoming event only changes the record; the caller then tests Completed and calls OnComplete,
 * which does not repeat the test itself.
 */
#include "data/mission/Mission.h"

#include <stdexcept>
#include <utility>

#include "core/TarnelLogger.h"
#include "data/mission/KpiRules.h"
#include "data/mission/MissionSteps.h"

namespace data {

Mission::Mission(std::shared_ptr<IMissionMessage> message, KPIType type,
                 KPIValueOperation valueOperation, KPICompleteFunction completeFunction,
                 int32_t targetValue)
    : message_(std::move(message)),
      type_(type),
      valueOperation_(valueOperation),
      completeFunction_(completeFunction),
      targetValue_(targetValue) {
    // The parameter is empty after the move, so the member is checked.
    if (!message_)
        throw std::invalid_argument("A mission needs a progress record");
}

const core::ILogger& Mission::Logger() {
    return core::LoggerFor<Mission>();
}

bool Mission::Completed() const {
    return TestKpiCompletion(completeFunction_, CurrentValue(), targetValue_, Logger());
}

void Mission::ReceiveEvent(KPIType type, int32_t value) {
    ApplyKpiEvent(*message_, type_, valueOperation_, targetValue_, type, value);
}

void Mission::OnComplete() {
    // The state is set first so that handlers of the event already see it.
    MarkMissionCompleted(*message_, Logger());
    missionCompleted_.Raise();
    Logger().Info("Mission {0} completed", MissionID());
}

}  // namespace data
