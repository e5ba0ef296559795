/*
 * Ties the match's component classes to the names they are looked up by, some with methods that
 * can be called by name as well. The types listed here come first, then the train controls,
 * overlays, input, fly components and HUD add their own through their registration functions. A
 * single guarded block holds it all, so repeated calls do no further work.
 */
#include "match/MatchComponents.h"

#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "match/ColorConfig.h"
#include "match/HitWall.h"
#include "match/LevelManager.h"
#include "match/RewardGold.h"
#include "match/ThirdPersonCamera.h"
#include "match/TrainAttack.h"
#include "match/TrainChildFollow.h"
#include "match/TrainControlComponents.h"
#include "match/TrainHead.h"
#include "match/TrainManager.h"
#include "match/TrainSensor.h"
#include "match/WeapenAttack.h"
#include "match/hud/HudComponents.h"
#include "match/input/InputComponents.h"
#include "match/overlays/OverlayComponents.h"
#include "ui/fly/FlyComponents.h"

namespace match {

void RegisterMatchComponents() {
    // The initialiser of a function-local static runs on the first call only, and a second thread
    // arriving meanwhile waits for it to finish.
    static const bool registered = [] {
        using engine::ComponentRegistry;
        // The strings are independent of the C++ identifiers: renaming a class or method in code
        // leaves its registered name as it was, and changing the string breaks whatever still uses
        // the old one.
        ComponentRegistry::Register<TrainManager>("TrainManager")
            .Method("TimeOut", &TrainManager::TimeOut);
        ComponentRegistry::Register<TrainHead>("TrainHead");
        ComponentRegistry::Register<TrainChildFollow>("TrainChildFollow");
        ComponentRegistry::Register<WeapenAttack>("WeapenAttack");
        ComponentRegistry::Register<TrainAttack>("TrainAttack")
            .Method("attackBack", &TrainAttack::attackBack)
            .Method("attachOver", &TrainAttack::attachOver);
        ComponentRegistry::Register<WatchEnemy>("WatchEnemy");
        ComponentRegistry::Register<WatchHit>("WatchHit");
        ComponentRegistry::Register<HitWall>("HitWall");
        ComponentRegistry::Register<LevelManager>("LevelManager");
        ComponentRegistry::Register<RewardGold>("RewardGold");
        ComponentRegistry::Register<RewardGoldAnimCon>("RewardGoldAnimCon")
            .Method("Hide", &RewardGoldAnimCon::Hide);
        ComponentRegistry::Register<ThirdPersonCamera>("ThirdPersonCamera");
        ComponentRegistry::Register<DollEquipmentNode>("DollEquipmentNode");
        // A data asset, not a component, so it is registered with Assets instead of
        // ComponentRegistry.
        engine::Assets::RegisterDataType<ColorConfig>("ColorConfig");
        RegisterTrainControlComponents();
        RegisterOverlayComponents();
        RegisterInputComponents();
        ui::RegisterFlyComponents();
        RegisterHudComponents();
        return true;
    }();
    (void)registered;
}

}  // namespace match
