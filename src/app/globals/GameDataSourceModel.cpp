#include "app/globals/GameDataSourceModel.h"

#include <cmath>

#include "core/Utils.h"

namespace app {

float GameDataSourceModel::GetFloatParameter(ModifyDataType type) const {
    return Valid(type) ? values_[Index(type)] : 0.0f;
}

void GameDataSourceModel::SetFloatParameter(float value, ModifyDataType type) {
    if (type == ModifyDataType::ScoreScale)
        SetScoreScale(value);
    else if (type == ModifyDataType::GoldScale)
        SetGoldScale(value);
    else if (Valid(type))
        values_[Index(type)] = value;
}

bool GameDataSourceModel::TestPropobilty(ModifyDataType type) const {
    const float chance = GetFloatParameter(type);
    if (std::fabs(chance) < 0.001f)
        return false;
    // The draw includes 1, which must not pass a chance of 1.
    float draw = core::Utils::Random01();
    if (draw >= 1.0f)
        draw = std::nextafter(1.0f, 0.0f);
    return draw < chance;
}

bool GameDataSourceModel::CheckHasAbility(ModifyDataType type, bool decreaseNumber) {
    const float value = GetFloatParameter(type);
    if (std::fabs(value) < 1e-6f)
        return false;
    if (decreaseNumber)
        SetFloatParameter(value - 1, type);
    return true;
}

GameDataSourceModel GameDataSourceModel::Clone() const {
    return GameDataSourceModel(*this);
}

void GameDataSourceModel::CopyClone(const GameDataSourceModel& target) {
    for (int i = 1; i <= ModifyDataTypeCount; ++i) {
        const auto type = static_cast<ModifyDataType>(i);
        SetFloatParameter(target.GetFloatParameter(type), type);
    }
}

}  // namespace app
