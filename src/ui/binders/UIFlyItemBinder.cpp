/*
 * Launches a burst of icons towards a target supplied by the fly manager and reports its progress
 * to the view model. The bound event calls SetTrigger, which checks the whole setup before
 * changing anything, then launches each icon and starts a timer for the end of the burst. Landings
 * come back through PlayAnimation, while the all-done event comes from the timer and does not
 * count landings. Icons that are only hidden after landing go through TakeIcon and are reused by
 * later bursts.
 */
#include "ui/binders/UIFlyItemBinder.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/fields/Enum.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/tween/Tweens.h"
#include "ui/fly/UIFlyItem.h"
#include "ui/fly/UIItemFlyManager.h"

namespace ui {

void UIFlyItemBinder::Start() {
    MakeBinding(sourcePath, this, "TriggerEvent");
    if (!numberPath.empty())
        MakeBinding(numberPath, this, "Number");
    if (!iconNamePath.empty())
        MakeBinding(iconNamePath, this, "IconName");
    if (!targetTypePath.empty())
        MakeBinding(targetTypePath, this, "TargetType");
    // This binding is kept because SetFlyDone pushes its value back to the source through it; the
    // others only deliver values to this object.
    if (!callbackPath.empty())
        flyDoneBinding_ = MakeBinding(callbackPath, this, "FlyDone");
    if (!powerUpItemNamePath.empty())
        MakeBinding(powerUpItemNamePath, this, "PowerUpItemName");
    if (!allFlyCompletePath.empty())
        MakeBinding(allFlyCompletePath, this, "AllFlyCompleteEvent");
    AddBindingsToContext();
}

void UIFlyItemBinder::OnDestroy() {
    // The timers go first, so no burst can report completion while the rest is taken down.
    KillSequences();
    ReleaseKeptIcons();
    SetTriggerEvent(nullptr);
    allFlyCompleteEvent_.reset();
    Binder::OnDestroy();
}

void UIFlyItemBinder::SetTriggerEvent(std::shared_ptr<binding::BooleanEvent> event) {
    // The old subscription is dropped first, so a replaced event can no longer start bursts.
    // Passing null only unsubscribes, which OnDestroy relies on.
    triggerSubscription_.Release();
    if (event)
        triggerSubscription_ = event->AddListener([this](bool value) { SetTrigger(value); });
    triggerEvent_ = std::move(event);
}

void UIFlyItemBinder::SetFlyDone(bool value) {
    // An unchanged value is not written back, so the source hears only real changes.
    if (value == flyDone_)
        return;
    flyDone_ = value;
    if (flyDoneBinding_)
        flyDoneBinding_->UpdateSource();
}

void UIFlyItemBinder::SetTrigger(bool value) {
    if (!value)
        return;
    UIItemFlyManager* manager = UIItemFlyManager::Instance();
    if (!manager)
        return;
    // A type the scene gave the manager no entry for is a configuration error, reported
    // here rather than thrown out of the view model's trigger.
    if (!manager->HasTarget(targetType)) {
        engine::Log::Error(core::Format("UIFlyItemBinder: the UIItemFlyManager has no rewardTarget "
                                        "entry of type {0}",
                                        engine::EnumToString(targetType)),
                           this);
        return;
    }
    engine::Transform* target = manager->GetTarget(targetType, powerUpItemName_);
    if (!target)
        return;
    // The prefab and parent are needed only when icons will be made; a burst of zero icons passes
    // both checks and still runs to its completion.
    if (number_ > 0 && (!prefab || !prefab->GetComponent<UIFlyItem>())) {
        engine::Log::Error("UIFlyItemBinder: prefab is missing or carries no UIFlyItem", this);
        return;
    }
    if (number_ > 0 && !manager->flyItemParent) {
        engine::Log::Error("UIFlyItemBinder: the UIItemFlyManager's flyItemParent is missing",
                           this);
        return;
    }
    // Lowered only after every check has passed, so a refused burst leaves the done flag alone.
    SetFlyDone(false);
    // This starting value counts only when no icon is launched; completion then comes after
    // maxFlyDuration.
    float lastDuration = manager->maxFlyDuration;
    for (int32_t i = 0; i < number_; ++i)
        lastDuration = LaunchIcon(i, *manager->flyItemParent, *target, manager->maxFlyDuration);
    // With 5 icons, a span of 0.1 and a last flight of 0.8 the timer runs 1.3 seconds. The last
    // icon starts at 0.4 and lands at about 1.2, so one span is left over.
    StartCompletion(lastDuration + holdSpan * static_cast<float>(number_));
}

float UIFlyItemBinder::LaunchIcon(int32_t index, engine::Transform& parent,
                                  engine::Transform& target, float maxFlyDuration) {
    engine::GameObject& icon = TakeIcon(parent);
    engine::Transform& transform = icon.GetTransform();
    transform.SetAsLastSibling();
    transform.SetLocalScale(engine::Vector3::One());
    UIFlyItem& item = *icon.GetComponent<UIFlyItem>();
    // The delay and offset are written on each launch because a reused icon still carries those of
    // its earlier flight.
    item.delayTime = holdSpan * static_cast<float>(index);
    item.indexOffset = static_cast<float>(index);
    const engine::Vector3 start =
        GetTransform().Position() + engine::Random::InsideUnitSphere() * positionRange;
    transform.SetPosition(start);
    const float distance = engine::Vector3::Distance(start, target.Position());
    // A distance of 30 at speed 10 takes 3 seconds, or 2 if maxFlyDuration is 2. A speed of zero
    // or less uses the maximum, which also avoids the division. std::clamp requires maxFlyDuration
    // to be at least 0.
    item.duration =
        moveSpeed > 0 ? std::clamp(distance / moveSpeed, 0.0f, maxFlyDuration) : maxFlyDuration;
    engine::Ref<UIFlyItemBinder> self(this);
    engine::Ref<engine::Transform> landing(&target);
    item.StartFlyingFromUI2UI(
        start + offset, target.Position() + offset,
        [self, landing] {
            // The type is read at landing, so a value bound during the flight decides which sound
            // plays. If the target is gone by then, the flag and the sound still happen without
            // the bump.
            if (UIFlyItemBinder* binder = self.Get())
                binder->PlayAnimation(landing.Get(), binder->targetType);
        },
        true);
    if (auto* animator = target.GetComponent<engine::Animator>())
        animator->SetTrigger("Enable");
    if (!iconNamePath.empty())
        item.SetIcon(iconName_);
    return item.duration;
}

engine::GameObject& UIFlyItemBinder::TakeIcon(engine::Transform& parent) {
    if (keptFrom_ != prefab) {  // icons of another template are not this burst's
        ReleaseKeptIcons();
        keptFrom_ = prefab;
    }
    // Icons destroyed elsewhere are dropped here, so the loop below can dereference every entry.
    std::erase_if(keptIcons_, [](const engine::Ref<UIFlyItem>& icon) { return !icon; });
    for (const engine::Ref<UIFlyItem>& kept : keptIcons_) {
        engine::GameObject& icon = kept->GetGameObject();
        // Being inactive is not enough: the flight state must be None as well, or an icon hidden
        // in mid-flight would be taken for a landed one.
        const bool landed = !icon.ActiveSelf() && kept->FlyState() == UIFlyItem::FlyStateType::None;
        if (!landed || icon.GetTransform().Parent() != &parent)
            continue;
        // As a new copy would start: the template's turn (the flight may have turned it).
        icon.GetTransform().SetLocalRotation(prefab->GetTransform().LocalRotation());
        // Activating it also takes it out of the choice for the next icon of the same burst.
        icon.SetActive(true);
        return icon;
    }
    engine::GameObject& icon = engine::Instantiate(*prefab, &parent, true);
    // A new icon is listed while it is still to fly; the test above keeps it from being reused
    // before it has landed.
    if (UIFlyItem* item = icon.GetComponent<UIFlyItem>(); item && item->onlyDisable)
        keptIcons_.emplace_back(item);
    return icon;
}

void UIFlyItemBinder::ReleaseKeptIcons() {
    for (const engine::Ref<UIFlyItem>& kept : keptIcons_) {
        UIFlyItem* item = kept.Get();
        if (!item)
            continue;
        if (item->FlyState() == UIFlyItem::FlyStateType::None &&
            !item->GetGameObject().ActiveSelf())
            engine::Lifecycle::Destroy(item->GetGameObject());
        else
            item->onlyDisable = false;  // nobody will show it again
    }
    keptIcons_.clear();
}

void UIFlyItemBinder::StartCompletion(float seconds) {
    // Finished sequences are removed here so the list does not grow with each burst. Overlapping
    // bursts each keep their own entry and each raise the all-done event.
    std::erase_if(sequences_, [](const engine::Tween& tween) { return !tween.IsActive(); });
    engine::Ref<UIFlyItemBinder> self(this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(seconds).AppendCallback([self] {
        if (UIFlyItemBinder* binder = self.Get())
            binder->OnAllFlyComplete();
    });
    sequence.SetTarget(this);  // dies with the binder, never completing
    curTween_ = sequence;
    sequences_.push_back(sequence);
}

void UIFlyItemBinder::OnAllFlyComplete() {
    // Cleared before the event, so a listener that starts another burst at once does not have its
    // new sequence wiped.
    curTween_ = engine::Tween();
    if (allFlyCompleteEvent_)
        allFlyCompleteEvent_->Invoke();
}

void UIFlyItemBinder::KillSequences() {
    for (engine::Tween& tween : sequences_)
        tween.Kill();
    sequences_.clear();
    curTween_ = engine::Tween();
}

void UIFlyItemBinder::PlayAnimation(engine::Transform* target, ui::TargetType type) {
    // The first landing raises the flag; later ones find it set until the next burst lowers it.
    if (!flyDone_)
        SetFlyDone(true);
    if (UIItemFlyManager* manager = UIItemFlyManager::Instance())
        manager->PlayFlyDoneAudio(type);
    if (!target)
        return;
    if (auto* animator = target->GetComponentInChildren<engine::Animator>())
        animator->SetTrigger("Scale");
}

void UIFlyItemBinder::PlayAnimationOn(engine::GameObject* target) {
    PlayAnimation(target ? &target->GetTransform() : nullptr, targetType);
}

}  // namespace ui
