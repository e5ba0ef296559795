/*
 * Moves a carriage after the point it trails and decides whether a strike can cut it. InitPos has
 * to run first, since UpdatePos does nothing without a target. Hit asks the victim's train to give
 * the carriage up and, on success, raises the event that TrainManager scores.
 */
#include "match/TrainChildFollow.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/time/Time.h"
#include "match/MatchSound.h"
#include "match/Train.h"
#include "match/TrainManager.h"

namespace match {

namespace {
// Below this length a wanted heading has no direction to turn to.
constexpr float kMinHeading = 1e-5f;
}  // namespace

void TrainChildFollow::InitPos(engine::Transform& ahead, TrainType type) {
    trainManager = TrainManager::Instance();
    lastChild = &ahead;
    trainType = type;
    target = ahead.Find("tail");
    if (target)
        target->SetPosition(GetTransform().Position());
    characterController = GetGameObject().GetComponent<engine::CharacterMover>();
    if (characterController)
        characterController->detectCollisions = false;
}

void TrainChildFollow::UpdatePos(float deltaTime) {
    if (!target || !trainManager)
        return;
    engine::Transform& self = GetTransform();
    const engine::Vector3 position = self.Position();
    // At a follow speed of 5, a 0.02 s frame covers a tenth of the gap.
    const float follow = std::clamp(trainManager->childFollowSpeed * deltaTime, 0.0f, 1.0f);
    const engine::Vector3 p = engine::Vector3::Lerp(position, target->Position(), follow);
    // The goal has y = 0, so the step also leads a raised carriage down to the ground plane.
    const engine::Vector3 flat(p.x, 0, p.z);
    const engine::Vector3 step = flat - position;
    if (step.Magnitude() < trainManager->childFollowMinDis)
        return;
    const float turn = trainManager->childFollowRotateSpeed * deltaTime;
    const engine::Vector3 forward =
        engine::Vector3::Lerp(self.Forward(), step.Normalized(), std::clamp(turn, 0.0f, 1.0f));
    // A heading that cancels out (nearly zero) keeps the current one instead of snapping to +z.
    if (forward.Magnitude() > kMinHeading)
        self.SetRotation(engine::Quaternion::LookRotation(forward));
    if (characterController)
        characterController->Move(step);
    else
        self.SetPosition(position + step);
    self.SetLocalEulerAngles({0, self.LocalEulerAngles().y, 0});
}

bool TrainChildFollow::Hit(Train& attacker) {
    Train* victim = GetTrain();
    // Striking the second of three carriages fails here, without asking the victim's train or its
    // invincibility.
    const bool last = victim && !victim->childs.empty() && victim->childs.back().Get() == this;
    if (last && victim->Hit(*this)) {
        if (attacker.Audible())
            PlayMatchSound("Thump");
        // Raised after the carriage has left the victim's list, so a listener counts only what
        // remains.
        core::HitBodyEvent event;
        event.train = engine::Ref<engine::Component>(&attacker);
        event.enemy = engine::Ref<engine::Component>(this);
        attacker.eventManager.TriggerEvent(event);
        return true;
    }
    if (attacker.Audible())
        PlayMatchSound("Tap");
    if (victim && victim->isLocalPlayer)
        core::Utils::Vibrate();
    return false;
}

}  // namespace match
