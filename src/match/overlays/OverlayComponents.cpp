#include "match/overlays/OverlayComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "match/overlays/EmoController.h"
#include "match/overlays/EnemyMonitorItem.h"
#include "match/overlays/EnemyPositionMonitor.h"
#include "match/overlays/FollowPlayer.h"
#include "match/overlays/NameItem.h"
#include "match/overlays/PlayerNameControl.h"
#include "match/overlays/ScoreAddController.h"
#include "match/overlays/UIFollow.h"

namespace match {

void RegisterOverlayComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<NameItem>("NameItem");
    ComponentRegistry::Register<UIFollow>("UIFollow");
    ComponentRegistry::Register<PlayerNameControl>("PlayerNameControl");
    ComponentRegistry::Register<EnemyMonitorItem>("EnemyMonitorItem");
    ComponentRegistry::Register<EnemyPositionMonitor>("EnemyPositionMonitor");
    ComponentRegistry::Register<FollowPlayer>("FollowPlayer");
    ComponentRegistry::Register<EmoController>("EmoController");
    ComponentRegistry::Register<ScoreAddController>("ScoreAddController")
        .Method("AddScoreItem",
                static_cast<void (ScoreAddController::*)(int)>(&ScoreAddController::AddScoreItem))
        .Method("EnableMissItem", &ScoreAddController::EnableMissItem)
        .Method("PlayKnockAnimation", &ScoreAddController::PlayKnockAnimation)
        .Method("PlayPerfectCollection", &ScoreAddController::PlayPerfectCollection);
}

}  // namespace match
