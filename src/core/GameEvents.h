#pragma once

#include "core/IGameEvent.h"
#include "core/TypeName.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace core {

// The game's events. The match's own types (trains, their carriages, coins) live in a
// higher layer, so those fields hold weak handles to the components; a handler takes the
// type it knows with `.As<Train>()`. Weak handles also tell a handler when the object has
// been destroyed earlier in the same dispatch.

// A swing struck a train's head: `train` swung, `enemy` is the struck head.
struct HitHeadEvent : IGameEvent {
    engine::Ref<engine::Component> train;
    engine::Ref<engine::Component> enemy;
};

// A train's last carriage was cut: `train` struck, `enemy` is the cut carriage.
struct HitBodyEvent : IGameEvent {
    engine::Ref<engine::Component> train;
    engine::Ref<engine::Component> enemy;
};

// A train's head entered a wall trigger.
struct HitWallEvent : IGameEvent {
    engine::Ref<engine::Component> ai;
};

// Another train entered or left the sight trigger of `ai`.
struct WatchEnemyEnterEvent : IGameEvent {
    engine::Ref<engine::Component> ai;
    engine::Ref<engine::Component> enemy;
};
struct WatchEnemyExitEvent : IGameEvent {
    engine::Ref<engine::Component> ai;
    engine::Ref<engine::Component> enemy;
};

// A part of another train entered or left the hit trigger of `ai`.
struct HitEnemyEnterEvent : IGameEvent {
    engine::Ref<engine::Component> ai;
    engine::Ref<engine::Component> enemy;
};
struct HitEnemyExitEvent : IGameEvent {
    engine::Ref<engine::Component> ai;
    engine::Ref<engine::Component> enemy;
};

// A kill left exactly two trains.
struct FinishAttackEvent : IGameEvent {};
// A hit changed the scores.
struct RefreshKillData : IGameEvent {};

// A coin worth `gold` was picked up; `obj` is the coin.
struct RewardGoldEvent : IGameEvent {
    int gold = 0;
    engine::Ref<engine::Component> obj;
};

// The last coin of a reward level was taken.
struct FetchRewardGoldOver : IGameEvent {};
// The game state became the reward state.
struct RewardLevelSuccessOver : IGameEvent {};
// The run starts.
struct StartGameEvent : IGameEvent {};

// A model loader has just shown `obj` in the UI.
struct ModelChangeEvent : IGameEvent {
    engine::Ref<engine::GameObject> obj;
};

// A requested reward video has not loaded in time.
struct OnAdTimeOut : IGameEvent {};

// The finger of the first touch changed; `pos` is its screen position.
struct TouchFingerChangeEvent : IGameEvent {
    engine::Vector3 pos;
};

// Declared for the game's events that nothing raises yet.
struct GameFinish : IGameEvent {
    bool success = false;
};
struct PlayReviveEvent : IGameEvent {};
struct EscapeLevel : IGameEvent {};
struct CountDownStartEvent : IGameEvent {};
struct CountDownOverEvent : IGameEvent {};
struct TaskFinishEvent : IGameEvent {
    int finishTask = 0;
};
struct ChuDianOverEvent : IGameEvent {};
struct ChuDianAIOverEvent : IGameEvent {
    engine::Ref<engine::GameObject> ai;
};

}  // namespace core

CORE_TYPE_NAME(core::HitHeadEvent, "Vorrel.GameEvent.HitHeadEvent");
CORE_TYPE_NAME(core::HitBodyEvent, "Vorrel.GameEvent.HitBodyEvent");
CORE_TYPE_NAME(core::HitWallEvent, "Vorrel.GameEvent.HitWallEvent");
CORE_TYPE_NAME(core::WatchEnemyEnterEvent, "Vorrel.GameEvent.WatchEnemyEnterEvent");
CORE_TYPE_NAME(core::WatchEnemyExitEvent, "Vorrel.GameEvent.WatchEnemyExitEvent");
CORE_TYPE_NAME(core::HitEnemyEnterEvent, "Vorrel.GameEvent.HitEnemyEnterEvent");
CORE_TYPE_NAME(core::HitEnemyExitEvent, "Vorrel.GameEvent.HitEnemyExitEvent");
CORE_TYPE_NAME(core::FinishAttackEvent, "Vorrel.GameEvent.FinishAttackEvent");
CORE_TYPE_NAME(core::RefreshKillData, "Vorrel.GameEvent.RefreshKillData");
CORE_TYPE_NAME(core::RewardGoldEvent, "Vorrel.GameEvent.RewardGoldEvent");
CORE_TYPE_NAME(core::FetchRewardGoldOver, "Vorrel.GameEvent.FetchRewardGoldOver");
CORE_TYPE_NAME(core::RewardLevelSuccessOver, "Vorrel.GameEvent.RewardLevelSuccessOver");
CORE_TYPE_NAME(core::StartGameEvent, "Vorrel.GameEvent.StartGameEvent");
CORE_TYPE_NAME(core::ModelChangeEvent, "Vorrel.GameEvent.ModelChangeEvent");
CORE_TYPE_NAME(core::OnAdTimeOut, "Vorrel.GameEvent.OnAdTimeOut");
CORE_TYPE_NAME(core::TouchFingerChangeEvent, "Vorrel.GameEvent.TouchFingerChangeEvent");
CORE_TYPE_NAME(core::GameFinish, "Vorrel.GameEvent.GameFinish");
CORE_TYPE_NAME(core::PlayReviveEvent, "Vorrel.GameEvent.PlayReviveEvent");
CORE_TYPE_NAME(core::EscapeLevel, "Vorrel.GameEvent.EscapeLevel");
CORE_TYPE_NAME(core::CountDownStartEvent, "Vorrel.GameEvent.CountDownStartEvent");
CORE_TYPE_NAME(core::CountDownOverEvent, "Vorrel.GameEvent.CountDownOverEvent");
CORE_TYPE_NAME(core::TaskFinishEvent, "Vorrel.GameEvent.TaskFinishEvent");
CORE_TYPE_NAME(core::ChuDianOverEvent, "Vorrel.GameEvent.ChuDianOverEvent");
CORE_TYPE_NAME(core::ChuDianAIOverEvent, "Vorrel.GameEvent.ChuDianAIOverEvent");
