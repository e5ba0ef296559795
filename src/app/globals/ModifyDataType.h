#pragma once

#include "engine/fields/Enum.h"

namespace app {

// Names the tunable float parameters of GameDataSourceModel; None and values past the last
// name no parameter.
enum class ModifyDataType {
    None = 0,
    ScoreScale,
    GoldScale,
    ExtraGameTime,
    ExtraStartPointTime,
    BeginRecycleCount,
    ProtectTileBombTimes,
    ExtraDownTimeScale,
    ExtraTileBombTime,
    BombCreatePropobility,
    AlmightyCreatePropobility,
    AccComboScore,
    AccComboCoin,
    DestroyTileScore,
    DestroyTileCoin,
    ClickTileScore,
    ReplaceCreateTime,
    ProtectionCreateCount,
    DangerScore,
    GoalZoneScoreScale,
    TimeMoneyScale,
    AbilityScale,
    GoodsPriceScale,
    SkillReplaceCreatePropobility,
    SkillProtectionCreatePropobility,
    ExplosionProtectAlways,
    AccScoreDuration,
    AccCoinDuration,
};
ENGINE_ENUM(ModifyDataType, None, ScoreScale, GoldScale, ExtraGameTime, ExtraStartPointTime,
            BeginRecycleCount, ProtectTileBombTimes, ExtraDownTimeScale, ExtraTileBombTime,
            BombCreatePropobility, AlmightyCreatePropobility, AccComboScore, AccComboCoin,
            DestroyTileScore, DestroyTileCoin, ClickTileScore, ReplaceCreateTime,
            ProtectionCreateCount, DangerScore, GoalZoneScoreScale, TimeMoneyScale, AbilityScale,
            GoodsPriceScale, SkillReplaceCreatePropobility, SkillProtectionCreatePropobility,
            ExplosionProtectAlways, AccScoreDuration, AccCoinDuration)

// How many parameters there are (ScoreScale .. AccCoinDuration).
inline constexpr int ModifyDataTypeCount = 27;

}  // namespace app
