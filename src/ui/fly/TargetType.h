#pragma once

#include <cstdint>

#include "core/TypeName.h"
#include "engine/fields/Enum.h"

namespace ui {

// Where a burst of fly-to icons lands, and which arrival sound it plays (the gold kinds below
// LevelSuccessRewardGold ring the coin sound). Item models and fly binders hold one.
enum class TargetType : int32_t {
    GoldReward = 0,
    DailyRewardGold = 1,
    AdRewardGold = 2,
    LevelSuccessRewardGold = 3,
    LevelSuccessDoubleRewadGold = 4,
};

ENGINE_ENUM(TargetType, GoldReward, DailyRewardGold, AdRewardGold, LevelSuccessRewardGold,
            LevelSuccessDoubleRewadGold)

}  // namespace ui

CORE_TYPE_NAME(ui::TargetType, "UIItemFlyManager+TargetType");
