/*
 * Creates emoticons from prefabs and keeps them over world points on the canvas. Show and ShowSelf
 * both end in ShowOver, which files the new object in one of two lists: pendingItemList_ for those
 * that follow an anchor, autoDestoryDic_ for those that stay at a stored point. LateUpdate first
 * prunes both lists and then places what is left, and Hide removes an entry from the list that its
 * flag selects.
 */
#include "match/overlays/EmoController.h"

#include <algorithm>

#include "core/StringConstants.h"
#include "core/Utils.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"

namespace match {

engine::Ref<EmoController> EmoController::instance_;

EmoController* EmoController::Instance() {
    if (!instance_)
        instance_ = engine::FindObjectOfType<EmoController>();
    if (!instance_)
        engine::Log::Info("Can not find EmoController instance");
    return instance_.Get();
}

void EmoController::Awake() {
    instance_ = this;
    PrepareTables();
}

void EmoController::OnDestroy() {
    pendingItemList_.clear();
    // Cleared only when it still points here, so a controller that woke later stays the current
    // one.
    if (instance_.Get() == this)
        instance_.Reset();
}

void EmoController::PrepareTables() {
    if (tablesReady_)
        return;
    // Built once, from Awake or from an earlier Show, so changes to emoItems after that have no
    // effect. When two items share a type, the later one wins.
    tablesReady_ = true;
    for (const EmoItem& item : emoItems)
        emoDic_[item.emoType] = item;
}

void EmoController::Show(engine::Transform& target, EmoType emoType, bool autoDestory) {
    PrepareTables();
    if (engine::Transform* anchor = core::Utils::FindChild(&target, core::StringConstants::EmoNode))
        ShowOver(target, *anchor, emoType, autoDestory);
}

void EmoController::ShowSelf(engine::Transform& node, EmoType emoType, bool autoDestory) {
    PrepareTables();
    ShowOver(node, node, emoType, autoDestory);
}

void EmoController::ShowOver(engine::Transform& owner, engine::Transform& anchor, EmoType emoType,
                             bool autoDestory) {
    // An owner with an attached emoticon gets no second one of either sort until the first is
    // gone. Free-standing ones are not checked, so several can appear for the same owner.
    const bool attached = std::ranges::any_of(
        pendingItemList_, [&](const Attached& entry) { return entry.owner.Get() == &owner; });
    const auto found = emoDic_.find(emoType);
    if (attached || found == emoDic_.end() || !found->second.prefab)
        return;
    engine::GameObject& emoticon = engine::Instantiate(*found->second.prefab, parentNode.Get());
    emoticon.GetTransform().SetLocalScale(engine::Vector3::One());
    emoticon.GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    const engine::Vector3 world = anchor.Position();
    // Placed right away, so it does not wait for the next LateUpdate to reach its point.
    Place(emoticon, world);
    if (autoDestory)
        autoDestoryDic_.emplace_back(&emoticon, world);
    else
        pendingItemList_.push_back({&owner, &anchor, &emoticon});
}

void EmoController::Hide(engine::Transform& target, bool autoDestory) {
    if (autoDestory) {
        // Free-standing emoticons are recorded by their own object, not by an owner, so the target
        // here must be the emoticon's transform.
        auto found = std::ranges::find_if(autoDestoryDic_, [&](const auto& entry) {
            return entry.first.Get() == &target.GetGameObject();
        });
        if (found == autoDestoryDic_.end())
            return;
        engine::Lifecycle::Destroy(target.GetGameObject());
        autoDestoryDic_.erase(found);
        return;
    }
    auto found = std::ranges::find_if(
        pendingItemList_, [&](const Attached& entry) { return entry.owner.Get() == &target; });
    if (found == pendingItemList_.end())
        return;
    if (engine::GameObject* emoticon = found->emoticon.Get())
        engine::Lifecycle::Destroy(*emoticon);
    pendingItemList_.erase(found);
}

void EmoController::Place(engine::GameObject& emoticon, const engine::Vector3& world) const {
    if (!threeDCamera || !twoDCamera || !parentNode)
        return;
    // Goes from the arena to the screen through the 3D camera, then from the screen to the canvas
    // world through the 2D camera, and last into the parent's local space, since the emoticon is
    // the parent's child.
    const engine::Vector3 screen = threeDCamera->WorldToScreenPoint(world);
    const engine::Vector3 canvas = twoDCamera->ScreenToWorldPoint(screen);
    emoticon.GetTransform().SetLocalPosition(parentNode->InverseTransformPoint(canvas));
}

void EmoController::LateUpdate() {
    // An emoticon whose anchor went away goes with it; one destroyed elsewhere is dropped.
    std::erase_if(pendingItemList_, [](const Attached& entry) {
        if (entry.anchor && entry.emoticon)
            return false;
        if (engine::GameObject* emoticon = entry.emoticon.Get())
            engine::Lifecycle::Destroy(*emoticon);
        return true;
    });
    // Both pruning passes must come before the loops below, which dereference the emoticons and
    // anchors without a check.
    std::erase_if(autoDestoryDic_, [](const auto& entry) { return !entry.first; });
    for (const Attached& entry : pendingItemList_)
        Place(*entry.emoticon, entry.anchor->Position());
    for (const auto& [emoticon, world] : autoDestoryDic_)
        Place(*emoticon, world);
}

}  // namespace match
