/*
 * Gathers a level's coins on waking and crosses them off as reward events arrive, announcing
 * FetchRewardGoldOver when the last one goes. Waking also tints the ground with a random colour,
 * if both the config and the renderer are set. The listener added in Awake is taken off again in
 * OnDestroy.
 */
#include "match/LevelManager.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "match/RewardGold.h"

namespace match {

void LevelManager::Awake() {
    eventManager = core::EventManager::Instance();
    eventManager.AddListener<core::RewardGoldEvent>(RewardGoldHandler());
    rewardGolds.clear();
    if (rewardGoldPoint) {
        for (RewardGold* coin :
             rewardGoldPoint->GetGameObject().GetComponentsInChildren<RewardGold>(true))
            rewardGolds.emplace_back(coin);
    }
    if (colorConfig && groundMeshRenderer) {
        if (engine::Material* material = groundMeshRenderer->GetMaterial())
            material->SetMainColor(colorConfig->RandomColor());
    }
}

void LevelManager::OnDestroy() {
    eventManager.RemoveListener<core::RewardGoldEvent>(RewardGoldHandler());
}

void LevelManager::OnRewardGold(const core::RewardGoldEvent& e) {
    // Only a coin of this level's list counts, so a stray coin never ends a level.
    const auto found = std::find_if(
        rewardGolds.begin(), rewardGolds.end(),
        [&](const engine::Ref<RewardGold>& coin) { return coin.Get() == e.obj.Get(); });
    if (found == rewardGolds.end())
        return;
    rewardGolds.erase(found);
    // Reached only after an erase, so a level that starts without coins never raises this event.
    if (rewardGolds.empty())
        eventManager.TriggerEvent(core::FetchRewardGoldOver{});
}

}  // namespace match
