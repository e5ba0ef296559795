#pragma once

#include <cstdint>
#include <memory>

#include "core/Event.h"
#include "core/ILogger.h"
#include "core/TypeName.h"
#include "data/config/KpiEnums.h"
#include "data/mission/IMissionMessage.h"
#include "data/mission/IObjective.h"

namespace data {

// A one-step mission (daily, character unlock, player level): counts the events of one kind
// into its progress record and is complete when the record's value meets one target.
class Mission final : public IObjective {
public:
    // `message` is the shared progress record and must not be null (std::invalid_argument).
    Mission(std::shared_ptr<IMissionMessage> message, KPIType type,
            KPIValueOperation valueOperation, KPICompleteFunction completeFunction,
            int32_t targetValue);

    Mission(const Mission&) = delete;
    Mission& operator=(const Mission&) = delete;

    // The progress record's fields, read and written through the record.
    int32_t MissionID() const { return message_->MissionID(); }
    void SetMissionID(int32_t value) { message_->SetMissionID(value); }
    int32_t CurrentValue() const { return message_->CurrentValue(); }
    void SetCurrentValue(int32_t value) { message_->SetCurrentValue(value); }
    MissionState State() const { return message_->State(); }
    void SetState(MissionState value) { message_->SetState(value); }

    KPIType Type() const { return type_; }
    KPIValueOperation ValueOperation() const { return valueOperation_; }
    KPICompleteFunction CompleteFunction() const { return completeFunction_; }
    int32_t TargetValue() const { return targetValue_; }

    const std::shared_ptr<IMissionMessage>& Tag() const override { return message_; }
    // The completion test of the current value against the target.
    bool Completed() const override;
    // Folds the value in when the event is of this mission's kind.
    void ReceiveEvent(KPIType type, int32_t value) override;
    // Marks the record Completed (warning when it was not Uncompleted), raises
    // MissionCompleted, then logs "Mission {0} completed" at the information level.
    void OnComplete() override;

    // Raised by OnComplete. Adding and removing handlers swaps the list atomically.
    core::Event<>& MissionCompleted() { return missionCompleted_; }

    // The class's leveled logger ("Vorrel.Kestrun.Mission").
    static const core::ILogger& Logger();

private:
    std::shared_ptr<IMissionMessage> message_;
    KPIType type_;
    KPIValueOperation valueOperation_;
    KPICompleteFunction completeFunction_;
    int32_t targetValue_;
    core::Event<> missionCompleted_;
};

}  // namespace data

CORE_TYPE_NAME(data::Mission, "Vorrel.Kestrun.Mission");
