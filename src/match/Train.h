#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/SerualizedBindableVantik.h"
#include "binding/commands/AnimatorTrigger.h"
#include "binding/commands/ICommand.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/TimeService.h"
#include "core/reflection/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "match/IPositionMonitorTarget.h"
#include "match/TrainChildFollow.h"
#include "match/TrainHead.h"

namespace match {

class TrainManager;

// One contestant of a match: a head, the carriages that trail it and the weapon it swings.
// The player's and the computer's trains derive from it; this class holds what they share:
// the carriages, the swing and its hit rules, the loss of carriages with a short
// invincibility, and the train's destruction.
//
// Hit rules: a swing resolves at most one contact; it cuts a carriage only when that carriage
// is its train's last; it destroys a train only when it strikes a head with no carriages
// left; a train that just lost a carriage is invincible for the manager's invincibleTime.
class Train : public binding::SerualizedBindableVantik, public IPositionMonitorTarget {
public:
    DECLARE_PROPERTIES(Train, binding::SerualizedBindableVantik) {
        CORE_READONLY_PROPERTY(AttackAnim);
        CORE_READONLY_PROPERTY(AttackHitAnim);
        CORE_READONLY_PROPERTY(AttackBackCommand);
        CORE_READONLY_PROPERTY(AttackOverCommand);
        CORE_READONLY_PROPERTY(Velocity);
    }

    // Set on the template.
    engine::Ref<engine::Transform> trainHead;
    engine::Ref<engine::ParticleSystem> attckFinishEffect;  // where a segment is destroyed
    engine::Ref<engine::ParticleSystem> winEffect;          // a win or the end of the time
    engine::Ref<engine::Animator> animator;                 // the weapon's animator
    engine::Ref<engine::Transform> weaponNode;
    float velocityScale = 1;
    float propVelocityScale = 1;

    // State.
    std::vector<engine::Ref<TrainChildFollow>>
        childs;                      // live carriages, first behind the head first
    engine::Vector3 targetVelocity;  // wanted heading on the ground, unit length or zero
    engine::Ref<engine::RigidBody> myRigidbody;
    engine::Ref<engine::CharacterMover> characterController;
    std::string PlayerName;
    engine::Ref<TrainManager> trainManager;
    core::EventManagerRef eventManager;
    bool isAttacking = false;      // a swing is in progress
    bool isAttackBacking = false;  // the swing's forward phase; the train does not move
    bool isHitWall = false;
    bool invincible = false;
    bool isCollisionCheck = false;  // the current swing has resolved its contact
    core::ScheduledTask attackHitAnimTask;
    engine::Ref<TrainHead> trainHead02;
    bool isDie = false;
    bool monitorVisible = false;  // the indicators report the train off screen
    bool isLocalPlayer = false;
    std::vector<engine::Ref<engine::Renderer>> renderers;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("trainHead", &Train::trainHead),
                               engine::Field("attckFinishEffect", &Train::attckFinishEffect),
                               engine::Field("winEffect", &Train::winEffect),
                               engine::Field("animator", &Train::animator),
                               engine::Field("weaponNode", &Train::weaponNode),
                               engine::Field("velocityScale", &Train::velocityScale),
                               engine::Field("propVelocityScale", &Train::propVelocityScale));
    }

    Train();

    // Bound properties.
    const std::shared_ptr<binding::AnimatorTrigger>& AttackAnim() const { return attackAnim_; }
    const std::shared_ptr<binding::AnimatorTrigger>& AttackHitAnim() const {
        return attackHitAnim_;
    }
    const std::shared_ptr<binding::ICommand>& AttackBackCommand() const {
        return attackBackCommand_;
    }
    const std::shared_ptr<binding::ICommand>& AttackOverCommand() const {
        return attackOverCommand_;
    }
    const engine::Vector3& Velocity() const { return targetVelocity; }

    // The off-screen indicator's view of the train.
    int FollowersAmount() const override { return static_cast<int>(childs.size()) + 1; }
    const PlayerColorConfig& ColorConfig() const override { return colorConfig_; }
    void ChangeVisibleState(bool onScreen) override { monitorVisible = !onScreen; }
    engine::Vector3 TargetPosition() const override;
    PositionMonitorTargetType MonitorType() const override {
        return PositionMonitorTargetType::Enemy;
    }

    // What each kind of train does; the base does nothing except where noted.
    virtual void StartGame() {}
    // The train announces itself to the manager (on its first frame).
    virtual void Init() {}
    virtual void Refresh() {}
    // Sets isDie.
    virtual void Die(Train* killer);
    // Plays the win effect.
    virtual void Win();
    virtual void WinRewardLevel() {}
    // Removes the derived train's own handlers (when destroyed).
    virtual void Clear() {}
    // Plays the win effect unless destroyed.
    virtual void TimeOut();

    // targetVelocity = the normalised (x, 0, y); zero stays zero.
    void SetDirection(const engine::Vector2& direction);
    // Refresh, unless the match is still in its ready state.
    void RefreshReal();

    // The swing: starts it (ignored while one is in progress).
    void Attack();
    // The weapon animation's events: the forward phase ends, the swing ends.
    void attackBack();
    void attachOver();
    // Plays the hit-back animation and ends the swing.
    void AttackHitBack();
    // A contact of the swing with `struck`: -1 when no contact is looked for, 0 for one that
    // did no damage, 1 for one that cut a carriage or destroyed a train.
    int OnCollisionStaySelf(engine::GameObject& struck);

    // Victim side: loses the head when not invincible and no carriage is left.
    bool HitHead();
    // Victim side: loses the carriage unless invincible.
    bool Hit(TrainChildFollow& carriage);
    // The segment a computer train should aim at: none for a destroyed train.
    TrainStep* GetArrestStep();

    // Whether a sound of this train is heard: it is the player's or on screen.
    bool Audible() const { return isLocalPlayer || !monitorVisible; }
    bool IsOwnObject(const engine::GameObject& object) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // Moves every carriage after the head, in list order (for Refresh).
    void FollowCarriages(float deltaTime);

private:
    void OnStartGame(const core::StartGameEvent&) { StartGame(); }
    core::EventDelegate<core::StartGameEvent> StartGameHandler() {
        return {this, &Train::OnStartGame};
    }
    // Freezes the weapon and, 200 ms later, plays the hit-back and lets the train move again.
    void FreezeWeapon();
    void InvincibleHandle();
    void PlayFinishEffectAt(const engine::Vector3& position);

    std::shared_ptr<binding::AnimatorTrigger> attackAnim_;
    std::shared_ptr<binding::AnimatorTrigger> attackHitAnim_;
    std::shared_ptr<binding::ICommand> attackBackCommand_;
    std::shared_ptr<binding::ICommand> attackOverCommand_;
    PlayerColorConfig colorConfig_;
    engine::Tween invincibleTween_;
};

}  // namespace match

CORE_TYPE_NAME(match::Train, "Vorrel.Train");
