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
    if (!prey_ || prey_->isDie || retarget_ <= 0) {
        // The nearest other train, now and then another one at random.
        Train* pick = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& other : trainManager->trains()) {
            if (!other || other.Get() == this)
                continue;
            const float d = engine::Vector3::Distance(other->TargetPosition(), TargetPosition()) +
                            engine::Random::Range(0.0f, 4.0f);
            if (d < best) {
                best = d;
                pick = other.Get();
            }
        }
        prey_ = pick;
        retarget_ = engine::Random::Range(1.5f, 3.0f);
    }
    if (!prey_ || !trainHead || isAttackBacking)
        return;
    // Its last carriage, or its head once none is left.
    TrainStep* aim = prey_->childs.empty() ? static_cast<TrainStep*>(prey_->trainHead02.Get())
                                           : prey_->childs.back().Get();
    if (!aim)
        return;
    engine::Vector3 to = aim->GetTransform().Position() - trainHead->Position();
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
    // Swing only when nothing of the prey stands nearer than the aimed segment.
    const float headDistance =
        engine::Vector3::Distance(prey_->TargetPosition(), trainHead->Position());
    const bool clear = prey_->childs.empty() || distance + 0.3f < headDistance;
    if (distance <= reach && angle <= aimAngle && clear) {
        Attack();
        return;
    }
    const engine::Vector3 step = trainHead->Forward() * (speed * deltaTime);
    if (auto* mover = trainHead->GetGameObject().GetComponent<engine::CharacterMover>())
        mover->Move(step);
}

}  // namespace match::testing
