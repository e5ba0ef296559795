#pragma once

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/ILogger.h"
#include "core/TypeName.h"
#include "data/config/KpiEnums.h"
#include "data/mission/ILevelObjective.h"
#include "data/mission/IMissionMessage.h"

namespace data {

// A multi-level achievement: counts the events of one kind into its progress record, has a
// target for the level being worked on and one for the last level. Completing the current
// level marks the record Completed, so the current level reports itself open no more.
class LevelMission final : public ILevelObjective {
public:
    // `message` is the shared progress record and must not be null (std::invalid_argument).
    LevelMission(std::shared_ptr<IMissionMessage> message, KPIType type,
                 KPIValueOperation valueOperation, KPICompleteFunction completeFunction,
                 int64_t maxTargetValue, int64_t currentTargetValue);

    LevelMission(const LevelMission&) = delete;
    LevelMission& operator=(const LevelMission&) = delete;

    // The progress record's fields, read and written through the record.
    int32_t MissionID() const { return message_->MissionID(); }
    void SetMissionID(int32_t value) { message_->SetMissionID(value); }
    int32_t CurrentValue() const { return message_->CurrentValue(); }
    void SetCurrentValue(int32_t value) { message_->SetCurrentValue(value); }
    MissionState State() const { return message_->State(); }
    void SetState(MissionState value) { message_->SetState(value); }

    // The target of the level being worked on.
    int64_t CurrentTargetValue() const { return currentTargetValue_; }
    void SetCurrentTargetValue(int64_t value) { currentTargetValue_ = value; }

    KPIType Type() const { return type_; }
    KPIValueOperation ValueOperation() const { return valueOperation_; }
    KPICompleteFunction CompleteFunction() const { return completeFunction_; }
    // The target of the last level.
    int64_t MaxTargetValue() const { return maxTargetValue_; }

    const std::shared_ptr<IMissionMessage>& Tag() const override { return message_; }
    // The completion test of the current value against the last level's target.
    bool Completed() const override;
    // False while the record is Completed; otherwise the completion test of the current
    // value against the current level's target.
    bool CurrentLevelCompleted() const override;
    // Folds the value in when the event is of this mission's kind (EqualOverwrite compares
    // with the current level's target).
    void ReceiveEvent(KPIType type, int32_t value) override;
    // Marks the record Completed (warning when it was not Uncompleted) and raises
    // CurrentLevelMissionCompleted.
    void OnCurrentComplete() override;
    // Marks the record Completed (warning when it was not Uncompleted), raises
    // MissionCompleted, then logs "Mission {0} completed" at the information level.
    void OnComplete() override;

    // Raised by OnCurrentComplete and OnComplete. Adding and removing handlers swaps the
    // list atomically.
    core::Event<>& CurrentLevelMissionCompleted() { return currentLevelMissionCompleted_; }
    core::Event<>& MissionCompleted() { return missionCompleted_; }

    // The class's leveled logger ("Vorrel.Kestrun.LevelMission").
    static const core::ILogger& Logger();

private:
    int64_t currentTargetValue_;
    KPICompleteFunction completeFunction_;
    std::shared_ptr<IMissionMessage> message_;
    KPIType type_;
    KPIValueOperation valueOperation_;
    int64_t maxTargetValue_;
    core::Event<> currentLevelMissionCompleted_;
    core::Event<> missionCompleted_;
};

}  // namespace data

CORE_TYPE_NAME(data::LevelMission, "Vorrel.Kestrun.LevelMission");
