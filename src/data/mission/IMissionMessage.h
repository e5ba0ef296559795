#pragma once

#include <cstdint>

#include "data/message/EntryEnums.h"

namespace data {

// The progress record an objective counts into: a daily, character or player-level
// mission's, or a multi-level achievement's.
class IMissionMessage {
public:
    virtual ~IMissionMessage() = default;

    virtual int32_t MissionID() const = 0;
    virtual void SetMissionID(int32_t value) = 0;
    virtual int32_t CurrentValue() const = 0;
    virtual void SetCurrentValue(int32_t value) = 0;
    virtual MissionState State() const = 0;
    virtual void SetState(MissionState value) = 0;
};

}  // namespace data
