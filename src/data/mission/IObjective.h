#pragma once

#include <cstdint>
#include <memory>

#include "data/config/KpiEnums.h"
#include "data/mission/IMissionMessage.h"

namespace data {

// Something that counts game events towards a goal. The objective manager passes every
// counted event to each live objective, reads Completed right after, and calls OnComplete
// on those that finished.
class IObjective {
public:
    virtual ~IObjective() = default;

    // The progress record the objective counts into; the manager finds an objective by the
    // identity of this record (compare the pointers, never the values).
    virtual const std::shared_ptr<IMissionMessage>& Tag() const = 0;
    virtual bool Completed() const = 0;
    virtual void ReceiveEvent(KPIType type, int32_t value) = 0;
    virtual void OnComplete() = 0;
};

}  // namespace data
