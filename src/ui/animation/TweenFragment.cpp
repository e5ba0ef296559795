#include "ui/animation/TweenFragment.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"

namespace ui {

void TweenFragment::Start() {
    initPos_ = GetGameObject().GetTransform().Position();
    time_ = 0;
}

void TweenFragment::Update() {
    engine::GameObject* target = missing_.Required(TargetPos, *this, "TargetPos");
    if (!target)
        return;
    time_ += engine::Time::DeltaTime() * engine::Random::Value() * 2;
    // No length means no way to go: straight to the target, never a division by zero.
    const float t = LerpTime > 0 ? std::clamp(time_ / LerpTime, 0.0f, 1.0f) : 1.0f;
    GetGameObject().GetTransform().SetPosition(
        engine::Vector3::Lerp(initPos_, target->GetTransform().Position(), t));
}

}  // namespace ui
