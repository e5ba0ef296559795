#include "ScriptedTrain.h"

#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"
#include "match/TrainManager.h"

namespace match::testing {

void RegisterScriptedTrain() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<ScriptedTrain>("ScriptedTrain");
        return true;
    }();
    (void)registered;
}

void ScriptedTrain::Init() {
    if (!trainManager)
        return;
    if (weaponNode && !trainManager->weaponPrefabs.empty() && trainManager->weaponPrefabs[0]) {
        engine::GameObject& weapon =
            engine::Instantiate(*trainManager->weaponPrefabs[0], weaponNode.Get(), false);
        animator = weapon.GetComponent<engine::Animator>();
    }
    if (asPlayer)
        trainManager->AddPlayer(*this);
    else
        trainManager->AddEnemy(*this);
}

void ScriptedTrain::Die(Train* killer) {
    Train::Die(killer);
    if (trainManager)
        trainManager->ChangeCameraFollowTarget(isLocalPlayer);
}

void ScriptedTrain::Refresh() {
    ++refreshCount;
    const float dt = engine::Time::DeltaTime();
    if (drive && !isDie)
        Chase(dt);
    FollowCarriages(dt);
}

void ScriptedTrain::Chase(float deltaTime) {
    retarget_ -= deltaTime;
    if (!aim_ || !aim_->GetGameObject().ActiveInHierarchy() || retarget_ <= 0) {
        Train* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& other : trainManager->trains()) {
            if (!other || other.Get() == this)
                continue;
            const float d = engine::Vector3::Distance(other->TargetPosition(), TargetPosition());
            if (d < best) {
                best = d;
                nearest = other.Get();
            }
        }
        aim_ = nearest ? nearest->GetArrestStep() : nullptr;
        retarget_ = engine::Random::Range(1.0f, 2.5f);
    }
    if (!aim_ || !trainHead || isAttackBacking)
        return;
    engine::Vector3 to = aim_->GetTransform().Position() - trainHead->Position();
    to.y = 0;
    const float distance = to.Magnitude();
    if (distance < 1e-4f)
        return;
    const engine::Vector3 heading = trainHead->Forward();
    const float angle = engine::Vector3::Angle(heading, to);
    const engine::Vector3 turned =
        engine::Vector3::Lerp(heading, to.Normalized(), std::min(1.0f, 6 * deltaTime));
    if (turned.Magnitude() > 1e-4f)
        trainHead->SetRotation(engine::Quaternion::LookRotation(turned));
    if (distance <= reach && angle <= aimAngle) {
        Attack();
        return;
    }
    const engine::Vector3 step = trainHead->Forward() * (speed * deltaTime);
    if (characterController)
        characterController->Move(step);
    else if (auto* mover = trainHead->GetGameObject().GetComponent<engine::CharacterMover>())
        mover->Move(step);
}

}  // namespace match::testing
