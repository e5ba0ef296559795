#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "core/Dictionary.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/fly/TargetType.h"

namespace ui {

// The menu scene's registry of fly targets: where each kind of reward burst lands (usually
// the wallet widget), the parent the fly binders put their icons under, and the icons that
// registered themselves while they live. One per menu scene.
class UIItemFlyManager : public engine::Component {
public:
    using TargetType = ui::TargetType;

    struct RewardTargetConfig {
        TargetType type = TargetType::GoldReward;
        engine::Ref<engine::Transform> targetTransform;
        engine::Ref<engine::ParticleSystem> finishFX;  // meant to play at the target; nothing does

        static constexpr auto DeclaredFields() {
            return std::make_tuple(
                engine::Field("type", &RewardTargetConfig::type),
                engine::Field("targetTransform", &RewardTargetConfig::targetTransform),
                engine::Field("finishFX", &RewardTargetConfig::finishFX));
        }
    };

    engine::Ref<engine::Transform> flyItemParent;
    std::vector<RewardTargetConfig> rewardTarget;
    float maxFlyDuration = 1;

    static constexpr auto DeclaredFields() {
        using M = UIItemFlyManager;
        return std::make_tuple(engine::Field("flyItemParent", &M::flyItemParent),
                               engine::Field("rewardTarget", &M::rewardTarget),
                               engine::Field("maxFlyDuration", &M::maxFlyDuration));
    }

    // The registered manager while it lives, else the first one in the loaded scenes (then
    // registered); nullptr after the warning "Can not find UIItemFlyManager instance".
    static UIItemFlyManager* Instance();

    // Tracks an icon until it is found destroyed.
    void RegisterFlyItem(engine::GameObject& instance);
    // The target of the type's entry (the item name is not used); a type without an entry
    // throws std::out_of_range.
    engine::Transform* GetTarget(TargetType targetType, const std::string& powerUpItemName) const;
    engine::ParticleSystem* GetTargetFx(TargetType targetType,
                                        const std::string& powerUpItemName) const;
    // Whether the scene configured an entry for the type.
    bool HasTarget(TargetType targetType) const {
        return targetTransformDic_.Find(targetType) != nullptr;
    }

    // "FlyGold" for the gold kinds (values below LevelSuccessRewardGold); nothing for the
    // level-success kinds.
    void PlayFlyDoneAudio(TargetType type);
    // Ends every tracked icon at once: a view item's completion runs first, then it is destroyed.
    void ClearFlyInstance();

    const std::vector<engine::Ref<engine::GameObject>>& CurrentActiveContainer() const {
        return currentActiveContainer_;
    }

    void Awake() override;
    // Builds the entries by type; two entries of one type throw std::invalid_argument and
    // leave the manager without entries.
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static inline engine::Ref<UIItemFlyManager> instance_;
    std::vector<engine::Ref<engine::GameObject>> currentActiveContainer_;
    std::vector<engine::Ref<engine::GameObject>> pendingList_;
    core::Dictionary<TargetType, RewardTargetConfig> targetTransformDic_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::UIItemFlyManager, "UIItemFlyManager");
