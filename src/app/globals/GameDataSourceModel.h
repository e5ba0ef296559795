#pragma once

#include <array>
#include <string_view>

#include "app/globals/ModifyDataType.h"
#include "binding/BindableObject.h"
#include "core/reflection/Reflection.h"

namespace app {

// The tunable parameters the cross-scene globals carry: one float per ModifyDataType, all 0
// when made. ScoreScale and GoldScale are bindable; the others are plain values.
class GameDataSourceModel : public binding::BindableObject {
public:
    DECLARE_PROPERTIES(GameDataSourceModel, binding::BindableObject) {
        CORE_PROPERTY(ScoreScale);
        CORE_PROPERTY(GoldScale);
    }

    static constexpr std::string_view BindName = "GameDataSourceModel";

    bool inGamePlay = false;

    float ScoreScale() const { return values_[Index(ModifyDataType::ScoreScale)]; }
    bool SetScoreScale(float value) {
        return SetProperty(values_[Index(ModifyDataType::ScoreScale)], value, "ScoreScale");
    }
    float GoldScale() const { return values_[Index(ModifyDataType::GoldScale)]; }
    bool SetGoldScale(float value) {
        return SetProperty(values_[Index(ModifyDataType::GoldScale)], value, "GoldScale");
    }

    // The parameter of `type`; None and unknown values read 0 and write nothing.
    float GetFloatParameter(ModifyDataType type) const;
    void SetFloatParameter(float value, ModifyDataType type);

    // False for a parameter within 0.001 of 0; otherwise whether a uniform draw in [0, 1)
    // falls below it.
    bool TestPropobilty(ModifyDataType type) const;
    // False for a parameter of (about) 0; otherwise true, after lowering it by 1 when
    // `decreaseNumber` is set.
    bool CheckHasAbility(ModifyDataType type, bool decreaseNumber);
    bool CheckHasAbilitySimple(ModifyDataType type, bool decreaseNumber) {
        return CheckHasAbility(type, decreaseNumber);
    }

    // A member-wise copy (a fresh object, without the original's listeners).
    GameDataSourceModel Clone() const;
    // Takes every parameter of `target` (ScoreScale and GoldScale through their setters).
    void CopyClone(const GameDataSourceModel& target);

    GameDataSourceModel() = default;
    GameDataSourceModel(const GameDataSourceModel& other)
        : binding::BindableObject(), inGamePlay(other.inGamePlay), values_(other.values_) {}
    GameDataSourceModel& operator=(const GameDataSourceModel&) = delete;

private:
    static constexpr int Index(ModifyDataType type) { return static_cast<int>(type); }
    static bool Valid(ModifyDataType type) {
        return Index(type) >= 1 && Index(type) <= ModifyDataTypeCount;
    }

    std::array<float, ModifyDataTypeCount + 1> values_{};  // [0] is None, never written
};

}  // namespace app

CORE_TYPE_NAME(app::GameDataSourceModel, "GameDataSourceModel");
