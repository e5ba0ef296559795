/*
 * Turns events of one kind into progress on a shared record and answers whether that progress
 * meets a target. Events and completion go through the helpers that Mission also uses, while both
 * tests read the record afresh. Receiving an event neither tests nor completes: the caller asks
 * and then calls the matching completion method.
 */
#include "data/mission/LevelMission.h"

#include <stdexcept>
#include <utility>

#include "core/TarnelLogger.h"
#include "data/mission/KpiRules.h"
#include "data/mission/MissionSteps.h"

namespace data {

LevelMission::LevelMission(std::shared_ptr<IMissionMessage> message, KPIType type,
                           KPIValueOperation valueOperation, KPICompleteFunction completeFunction,
                           int64_t maxTargetValue, int64_t currentTargetValue)
    : currentTargetValue_(currentTargetValue),
      completeFunction_(completeFunction),
      message_(std::move(message)),
      type_(type),
      valueOperation_(valueOperation),
      maxTargetValue_(maxTargetValue) {
    // Tests the member, because the parameter has been moved from by now.
    if (!message_)
        throw std::invalid_argument("A level mission needs a progress record");
}

const core::ILogger& LevelMission::Logger() {
    return core::LoggerFor<LevelMission>();
}

bool LevelMission::Completed() const {
    return TestKpiCompletion(completeFunction_, CurrentValue(), maxTargetValue_, Logger());
}

bool LevelMission::CurrentLevelCompleted() const {
    if (State() == MissionState::Completed)
        return false;
    return TestKpiCompletion(completeFunction_, CurrentValue(), currentTargetValue_, Logger());
}

void LevelMission::ReceiveEvent(KPIType type, int32_t value) {
    ApplyKpiEvent(*message_, type_, valueOperation_, currentTargetValue_, type, value);
}

void LevelMission::OnCurrentComplete() {
    MarkMissionCompleted(*message_, Logger());
    currentLevelMissionCompleted_.Raise();
}

void LevelMission::OnComplete() {
    // Logs a warning if OnCurrentComplete has already left the record Completed. Marking comes
    // before raising so that handlers find the new state.
    MarkMissionCompleted(*message_, Logger());
    missionCompleted_.Raise();
    Logger().Info("Mission {0} completed", MissionID());
}

}  // namespace data
