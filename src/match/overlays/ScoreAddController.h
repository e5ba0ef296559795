#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "binding/BindableVantik.h"
#include "binding/collections/ObservableList.h"
#include "binding/commands/AnimatorTrigger.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "match/overlays/ScoreAddItem.h"

namespace match {

// Short-lived score popups near the player, at most `maxPopItemNumber` at once, each for
// `itemDuration` seconds of scaled time, plus the knock and perfect-collection effects.
// Published as the binding source "ScoreAddController" while enabled.
class ScoreAddController : public binding::BindableVantik {
public:
    using ItemPointer = std::shared_ptr<ScoreAddItem>;
    using ItemListPointer = std::shared_ptr<binding::ObservableList<ItemPointer>>;
    using TriggerPointer = std::shared_ptr<binding::AnimatorTrigger>;

public:
    DECLARE_PROPERTIES(ScoreAddController, binding::BindableVantik) {
        CORE_PROPERTY(AnimationTrigger);
        CORE_PROPERTY(KnockAnimation);
        CORE_PROPERTY(PerfectCollectionScore);
        CORE_PROPERTY(ScoreAddItemlist);
        CORE_PROPERTY(IconName);
        CORE_PROPERTY(Count);
    }
    BINDABLE_PROPERTY(TriggerPointer, AnimationTrigger,
                      std::make_shared<binding::AnimatorTrigger>());
    BINDABLE_PROPERTY(TriggerPointer, KnockAnimation, std::make_shared<binding::AnimatorTrigger>());
    BINDABLE_PROPERTY(int32_t, PerfectCollectionScore);
    BINDABLE_PROPERTY(ItemListPointer, ScoreAddItemlist);
    BINDABLE_PROPERTY(std::string, IconName);
    BINDABLE_PROPERTY(int32_t, Count);

public:
    static constexpr std::string_view BindingName = "ScoreAddController";
    // The popup's rectangle on the canvas.
    static constexpr float ItemWidth = 559;
    static constexpr float ItemHeight = 224;

    std::string ScoreIconName = "Icon_guanka_defen";
    std::string MissIconName = "txt_miss";
    float maxPopItemNumber = 10;
    engine::Vector3 screenOffset;
    float itemDuration = 2;
    engine::Vector2 maxRandomOffset{100, 100};
    engine::Ref<engine::Camera> curCamera;
    engine::Ref<engine::Transform> player;

    static constexpr auto DeclaredFields() {
        using T = ScoreAddController;
        return std::make_tuple(engine::Field("ScoreIconName", &T::ScoreIconName),
                               engine::Field("MissIconName", &T::MissIconName),
                               engine::Field("maxPopItemNumber", &T::maxPopItemNumber),
                               engine::Field("screenOffset", &T::screenOffset),
                               engine::Field("itemDuration", &T::itemDuration),
                               engine::Field("maxRandomOffset", &T::maxRandomOffset),
                               engine::Field("curCamera", &T::curCamera),
                               engine::Field("player", &T::player));
    }

    // The current controller, else one found in the scene.
    static ScoreAddController* Instance();

    // A score popup at the player; nothing for a score of 0 or less.
    void AddScoreItem(int score);
    void AddScoreItem(int score, const std::string& scoreExtra);
    void EnableMissItem();
    // A popup at a screen position; nothing while the limit is reached or while disabled.
    void SpawnItem(const engine::Vector3& position, const std::string& iconName, int score,
                   bool enableIcon);
    void SpawnItem(const engine::Vector3& position, const std::string& iconName, int score,
                   const std::string& scoreExtra, bool enableIcon);
    void PlayKnockAnimation(float score);
    void PlayPerfectCollection(float score);
    // The player's screen position; zero (after a log line) without a camera or player.
    engine::Vector3 PlayerScreenPosition() const;

    size_t ReuseQueueSize() const { return instancePoolList_.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ItemPointer> pendingItemList_;
    std::deque<ItemPointer> instancePoolList_;
    bool enabled_ = false;
    static engine::Ref<ScoreAddController> instance_;
};

}  // namespace match

CORE_TYPE_NAME(match::ScoreAddController, "Vorrel.ScoreAddController");
