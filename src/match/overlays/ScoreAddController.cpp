#include "match/overlays/ScoreAddController.h"

#include <cmath>

#include "binding/BindUtility.h"
#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"

namespace match {

engine::Ref<ScoreAddController> ScoreAddController::instance_;

ScoreAddController* ScoreAddController::Instance() {
    if (!instance_)
        instance_ = engine::FindObjectOfType<ScoreAddController>();
    return instance_.Get();
}

void ScoreAddController::Awake() {
    instance_ = this;
}

void ScoreAddController::OnEnable() {
    SetScoreAddItemlist(std::make_shared<binding::ObservableList<ItemPointer>>());
    pendingItemList_.clear();
    instancePoolList_.clear();
    enabled_ = true;
    binding::BindUtility::AddSource(core::ObjectHandle(this), std::string(BindingName));
}

void ScoreAddController::OnDisable() {
    binding::BindUtility::RemoveSource(core::ObjectHandle(this));
    enabled_ = false;
    SetScoreAddItemlist(nullptr);
    pendingItemList_.clear();
    instancePoolList_.clear();
    if (instance_.Get() == this)
        instance_.Reset();
}

engine::Vector3 ScoreAddController::PlayerScreenPosition() const {
    if (!curCamera) {
        engine::Log::Info("curCamera == null");
        return {};
    }
    if (!player) {
        engine::Log::Info("player == null");
        return {};
    }
    return curCamera->WorldToScreenPoint(player->Position());
}

void ScoreAddController::AddScoreItem(int score) {
    AddScoreItem(score, "");
}

void ScoreAddController::AddScoreItem(int score, const std::string& scoreExtra) {
    if (score <= 0)
        return;
    SpawnItem(PlayerScreenPosition() + screenOffset, ScoreIconName, score, scoreExtra, true);
}

void ScoreAddController::EnableMissItem() {
    SpawnItem(PlayerScreenPosition() + screenOffset, MissIconName, 0, "", false);
}

void ScoreAddController::SpawnItem(const engine::Vector3& position, const std::string& iconName,
                                   int score, bool enableIcon) {
    SpawnItem(position, iconName, score, "", enableIcon);
}

void ScoreAddController::SpawnItem(const engine::Vector3& position, const std::string& iconName,
                                   int score, const std::string& scoreExtra, bool enableIcon) {
    // Disabled, the controller has no list (Instance may still find it).
    const ItemListPointer& list = ScoreAddItemlist();
    if (!enabled_ || !list)
        return;
    if (static_cast<float>(list->Count()) >= maxPopItemNumber)
        return;
    const float rx = engine::Random::Range(0.0f, maxRandomOffset.x);
    const float ry = engine::Random::Range(0.0f, maxRandomOffset.y);
    ItemPointer item;
    if (!instancePoolList_.empty()) {
        item = instancePoolList_.front();
        instancePoolList_.pop_front();
    } else {
        item = std::make_shared<ScoreAddItem>(0.0f);
    }
    item->timer = itemDuration;
    const engine::Vector2 low{position.x + rx, position.y + ry};
    item->SetItemOffsetMin(low);
    item->SetItemOffsetMax({low.x + ItemWidth, low.y + ItemHeight});
    item->SetScore(score);
    item->SetScoreExtra(scoreExtra);
    item->SetEnableIcon(enableIcon);
    item->SetIconName(iconName);
    list->Add(item);
}

void ScoreAddController::PlayKnockAnimation(float score) {
    KnockAnimation()->SetTrigger();
    SetPerfectCollectionScore(static_cast<int32_t>(std::ceil(score)));
}

void ScoreAddController::PlayPerfectCollection(float score) {
    AnimationTrigger()->SetTrigger();
    SetPerfectCollectionScore(static_cast<int32_t>(std::ceil(score)));
}

void ScoreAddController::Update() {
    const ItemListPointer& list = ScoreAddItemlist();
    if (!list)
        return;
    const float step = engine::Time::DeltaTime();
    for (const ItemPointer& item : list->Items()) {
        item->timer -= step;
        if (item->timer < 0)
            pendingItemList_.push_back(item);
    }
    for (const ItemPointer& item : pendingItemList_) {
        list->Remove(item);
        instancePoolList_.push_back(item);
    }
    pendingItemList_.clear();
}

}  // namespace match
