/*
 * Tracks the scene's flying objects and tells where each reward type lands. Icons add themselves
 * through RegisterFlyItem, Update drops those that have since been destroyed, and ClearFlyInstance
 * ends the rest early. The target lookups read a table that Start builds from rewardTarget, so
 * they need Start to have run.
 */
#include "ui/fly/UIItemFlyManager.h"

#include <algorithm>

#include "engine/runtime/Lifecycle.h"
#include "platform/SceneInstance.h"
#include "platform/audio/AudioName.h"
#include "platform/audio/GameAudioManager.h"
#include "ui/fly/ViewFlyItem.h"

namespace ui {

UIItemFlyManager* UIItemFlyManager::Instance() {
    return platform::FindRecordedInstance(instance_, "Can not find UIItemFlyManager instance");
}

void UIItemFlyManager::Awake() {
    instance_ = this;
    currentActiveContainer_.clear();
    pendingList_.clear();
}

void UIItemFlyManager::Start() {
    core::Dictionary<TargetType, RewardTargetConfig> entries;
    for (const RewardTargetConfig& config : rewardTarget)
        entries.Add(config.type, config);
    targetTransformDic_ = std::move(entries);
}

void UIItemFlyManager::OnDisable() {
    // A manager that has already been replaced by a newer one leaves the newer record in place.
    if (instance_.Get() == this)
        instance_ = nullptr;
}

void UIItemFlyManager::RegisterFlyItem(engine::GameObject& instance) {
    currentActiveContainer_.emplace_back(&instance);
}

// The result depends on the type alone; the item name is ignored, here and in GetTargetFx.
engine::Transform* UIItemFlyManager::GetTarget(TargetType targetType,
                                               const std::string& /*powerUpItemName*/) const {
    return targetTransformDic_.At(targetType).targetTransform.Get();
}

engine::ParticleSystem* UIItemFlyManager::GetTargetFx(
    TargetType targetType, const std::string& /*powerUpItemName*/) const {
    return targetTransformDic_.At(targetType).finishFX.Get();
}

void UIItemFlyManager::PlayFlyDoneAudio(TargetType type) {
    // Compares the enum's numbers: 0 to 2 count as gold, 3 and 4 do not. Renumbering TargetType or
    // adding a value below 3 changes which sound plays.
    const bool gold =
        static_cast<int32_t>(type) < static_cast<int32_t>(TargetType::LevelSuccessRewardGold);
    if (platform::GameAudioManager* audio = platform::GameAudioManager::Instance())
        audio->PlayMultipleAudio(gold ? platform::AudioName::FlyGold : std::string_view{}, this,
                                 false);
}

void UIItemFlyManager::ClearFlyInstance() {
    for (const engine::Ref<engine::GameObject>& tracked : currentActiveContainer_) {
        engine::GameObject* object = tracked.Get();
        if (!object)
            continue;
        // Completes the flight before the object goes, so whoever waits for a ViewFlyItem still
        // gets its callback. Other tracked objects, UIFlyItem icons among them, are destroyed
        // without their action being run here.
        if (auto* view = object->GetComponent<ViewFlyItem>(); view && view->CompleteAction)
            view->CompleteAction();
        // The action may have destroyed the object itself, so the reference is read again instead
        // of reusing the pointer from above.
        if (engine::GameObject* still = tracked.Get())
            engine::Lifecycle::Destroy(*still);
    }
    currentActiveContainer_.clear();
}

void UIItemFlyManager::Update() {
    // The pending list only shows whether something has died; the erase below tests the references
    // again and is skipped on frames without a loss.
    for (const engine::Ref<engine::GameObject>& tracked : currentActiveContainer_)
        if (!tracked)
            pendingList_.push_back(tracked);
    if (pendingList_.empty())
        return;
    std::erase_if(currentActiveContainer_,
                  [](const engine::Ref<engine::GameObject>& tracked) { return !tracked; });
    pendingList_.clear();
}

}  // namespace ui
