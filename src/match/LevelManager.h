#pragma once

#include <tuple>
#include <vector>

#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "match/ColorConfig.h"

namespace match {

class RewardGold;

// The root of a level template: where the spawn points are, which coins a reward level
// holds, and the ground, coloured anew each time the level is loaded.
class LevelManager : public engine::Component {
public:
    engine::Ref<engine::Transform> birthPoint;  // its children are the spawn points
    engine::Ref<engine::Transform>
        rewardGoldPoint;  // its descendants hold the coins; may be absent
    engine::Ref<ColorConfig> colorConfig;
    engine::Ref<engine::Renderer> groundMeshRenderer;
    std::vector<engine::Ref<RewardGold>> rewardGolds;  // coins not yet taken
    core::EventManagerRef eventManager;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("birthPoint", &LevelManager::birthPoint),
            engine::Field("rewardGoldPoint", &LevelManager::rewardGoldPoint),
            engine::Field("colorConfig", &LevelManager::colorConfig),
            engine::Field("groundMeshRenderer", &LevelManager::groundMeshRenderer));
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnRewardGold(const core::RewardGoldEvent& e);
    core::EventDelegate<core::RewardGoldEvent> RewardGoldHandler() {
        return {this, &LevelManager::OnRewardGold};
    }
};

}  // namespace match

CORE_TYPE_NAME(match::LevelManager, "Vorrel.LevelManager");
