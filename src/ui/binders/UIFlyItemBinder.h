#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding/commands/BooleanEvent.h"
#include "binding/commands/VoidEvent.h"
#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "ui/fly/TargetType.h"

namespace ui {

class UIFlyItem;

// A burst of reward icons flying from this binder into the fly manager's target of
// `targetType`: when the bound trigger fires with true it makes `number` icons of `prefab`
// around itself, each starting `holdSpan` after the previous one, writes the bound done flag
// false and then true on the first landing, rings and bumps the target on every landing, and
// raises the bound all-done event once the last icon's flight plus the spans have passed.
//
// Lifetimes: the icons live under the manager, so they may land after this binder's screen
// is gone. Their arrival callbacks hold the binder weakly, and every completion sequence it
// starts belongs to it and dies with it.
//
// Icons of a template that is only hidden on landing (`onlyDisable`) are kept: a later
// burst shows the hidden ones again before it makes new ones, so the fly parent never
// holds more of them than the largest burst. When the binder goes, the hidden ones go
// with it and the ones still in the air are destroyed when they land.
class UIFlyItemBinder : public binding::Binder {
public:
    DECLARE_PROPERTIES(UIFlyItemBinder) {
        CORE_PROPERTY(TriggerEvent);
        CORE_PROPERTY(AllFlyCompleteEvent);
        CORE_PROPERTY(Number);
        CORE_PROPERTY(IconName);
        CORE_PROPERTY(TargetType);
        CORE_PROPERTY(FlyDone);
        CORE_PROPERTY(PowerUpItemName);
    }

public:
    std::string sourcePath;
    std::string numberPath;
    std::string iconNamePath;
    std::string targetTypePath;
    std::string callbackPath;
    std::string allFlyCompletePath;
    std::string powerUpItemNamePath;
    engine::Ref<engine::GameObject> prefab;
    ui::TargetType targetType = ui::TargetType::GoldReward;
    engine::Vector3 offset;
    float positionRange = 0;
    float holdSpan = 0;
    float moveSpeed = 10;
    engine::Ref<engine::ParticleSystem> endFx;  // not played

    static constexpr auto DeclaredFields() {
        using B = UIFlyItemBinder;
        return std::make_tuple(
            engine::Field("sourcePath", &B::sourcePath),
            engine::Field("numberPath", &B::numberPath),
            engine::Field("iconNamePath", &B::iconNamePath),
            engine::Field("targetTypePath", &B::targetTypePath),
            engine::Field("callbackPath", &B::callbackPath),
            engine::Field("allFlyCompletePath", &B::allFlyCompletePath),
            engine::Field("powerUpItemNamePath", &B::powerUpItemNamePath),
            engine::Field("prefab", &B::prefab), engine::Field("targetType", &B::targetType),
            engine::Field("offset", &B::offset), engine::Field("positionRange", &B::positionRange),
            engine::Field("holdSpan", &B::holdSpan), engine::Field("moveSpeed", &B::moveSpeed),
            engine::Field("endFx", &B::endFx));
    }

    // The bound properties. The setters of Number, IconName, TargetType and PowerUpItemName
    // only store.
    const std::shared_ptr<binding::BooleanEvent>& TriggerEvent() const { return triggerEvent_; }
    void SetTriggerEvent(std::shared_ptr<binding::BooleanEvent> event);
    const std::shared_ptr<binding::VoidEvent>& AllFlyCompleteEvent() const {
        return allFlyCompleteEvent_;
    }
    void SetAllFlyCompleteEvent(std::shared_ptr<binding::VoidEvent> event) {
        allFlyCompleteEvent_ = std::move(event);
    }
    int32_t Number() const { return number_; }
    void SetNumber(int32_t value) { number_ = value; }
    const std::string& IconName() const { return iconName_; }
    void SetIconName(std::string value) { iconName_ = std::move(value); }
    ui::TargetType TargetType() const { return targetType; }
    void SetTargetType(ui::TargetType value) { targetType = value; }
    // A new value is written back to the source through the done-flag binding.
    bool FlyDone() const { return flyDone_; }
    void SetFlyDone(bool value);
    const std::string& PowerUpItemName() const { return powerUpItemName_; }
    void SetPowerUpItemName(std::string value) { powerUpItemName_ = std::move(value); }

    // The trigger's handler: true starts a burst, false does nothing.
    void SetTrigger(bool value);
    void DoFly() { SetTrigger(true); }
    // One landing: the done flag, the arrival sound and the "Scale" bump of the target.
    void PlayAnimation(engine::Transform* target, ui::TargetType type);
    // The same for a target object named in a scene event, with this binder's type.
    void PlayAnimationOn(engine::GameObject* target);

    // The completion sequence of the latest burst (invalid once it has completed).
    const engine::Tween& CurTween() const { return curTween_; }

    void Start() override;
    void OnDestroy() override;

private:
    // Makes, places and starts icon `index`; its flight time.
    float LaunchIcon(int32_t index, engine::Transform& parent, engine::Transform& target,
                     float maxFlyDuration);
    // A hidden icon of an earlier burst under `parent`, shown again; else a new icon.
    engine::GameObject& TakeIcon(engine::Transform& parent);
    void ReleaseKeptIcons();
    void StartCompletion(float seconds);
    void OnAllFlyComplete();
    void KillSequences();

    std::shared_ptr<binding::BooleanEvent> triggerEvent_;
    std::shared_ptr<binding::VoidEvent> allFlyCompleteEvent_;
    engine::Subscription triggerSubscription_;
    int32_t number_ = 0;
    std::string iconName_;
    bool flyDone_ = false;
    std::shared_ptr<binding::Binding> flyDoneBinding_;
    std::string powerUpItemName_;
    engine::Tween curTween_;
    std::vector<engine::Tween> sequences_;           // every completion still running
    std::vector<engine::Ref<UIFlyItem>> keptIcons_;  // made from an onlyDisable template
    engine::Ref<engine::GameObject> keptFrom_;       // that template
};

}  // namespace ui

CORE_TYPE_NAME(ui::UIFlyItemBinder, "Vorrel.DataBinding.UIFlyItemBinder");
