#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"
#include "engine/math/Vector3.h"
#include "match/PlayerColorConfig.h"

namespace match {

// What an off-screen indicator points at; selects its icons.
enum class PositionMonitorTargetType : int32_t {
    Enemy = 0,
    Door = 1,
    Teleporter = 2,
    Invalid = 3,
    Tornado = 4
};
ENGINE_ENUM(PositionMonitorTargetType, Enemy, Door, Teleporter, Invalid, Tornado)

// A target of the off-screen indicators.
class IPositionMonitorTarget {
public:
    virtual ~IPositionMonitorTarget() = default;
    // The number the indicator shows.
    virtual int FollowersAmount() const = 0;
    virtual const PlayerColorConfig& ColorConfig() const = 0;
    // Told every frame, while the indicators run, whether the target is on screen.
    virtual void ChangeVisibleState(bool onScreen) = 0;
    virtual engine::Vector3 TargetPosition() const = 0;
    virtual PositionMonitorTargetType MonitorType() const = 0;
};

}  // namespace match
