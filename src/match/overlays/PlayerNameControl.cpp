#include "match/overlays/PlayerNameControl.h"

#include "binding/views/ViewPoolManager.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Instantiate.h"
#include "engine/system/Log.h"
#include "match/Train.h"
#include "match/overlays/UIFollow.h"
#include "ui/Hex2ColorHelp.h"

namespace match {

engine::Ref<PlayerNameControl> PlayerNameControl::instance_;

PlayerNameControl* PlayerNameControl::Instance() {
    if (!instance_)
        instance_ = engine::FindObjectOfType<PlayerNameControl>();
    return instance_.Get();
}

void PlayerNameControl::Awake() {
    instance_ = this;
}

void PlayerNameControl::OnDestroy() {
    if (instance_.Get() == this)
        instance_.Reset();
}

void PlayerNameControl::AddName(Train& train, const std::string& name, bool isPlayer) {
    auto* follow = train.GetComponentInChildren<UIFollow>(true);
    if (!follow) {
        engine::Log::Warning("Train " + name + " has no UIFollow for its name tag");
        return;
    }
    AddName(*follow, name, isPlayer);
}

engine::GameObject* PlayerNameControl::TakeView() {
    if (!poolLookedUp_ && nameItemView) {
        poolLookedUp_ = true;
        if (auto* manager = binding::ViewPoolManager::Instance())
            viewPool = manager->GetPool(*nameItemView);
    }
    if (viewPool)
        return viewPool->GetViewItem();
    // No pool manager, or the template has no pool: a tag of its own.
    return nameItemView ? &engine::Instantiate(*nameItemView) : nullptr;
}

void PlayerNameControl::AddName(UIFollow& follow, const std::string& name, bool isPlayer) {
    if (nameDictionary.contains(name)) {
        engine::Log::Warning("The name " + name + " already has a tag; keeping the first");
        return;
    }
    engine::GameObject* view = TakeView();
    if (!view) {
        engine::Log::Error("PlayerNameControl has no name tag template", this);
        return;
    }
    if (!view->ActiveSelf())
        view->SetActive(true);
    view->GetTransform().SetParent(&GetTransform(), false);
    follow.target = &view->GetTransform();
    follow.worldOffset.y = 0.5f;
    auto* item = view->GetComponent<NameItem>();
    if (item && item->playerName) {
        item->playerName->SetColor(isPlayer ? ui::Hex2ColorHelp::HexToColor("FFDB1EFF")
                                            : engine::Color(1, 1, 1, 1));
        item->playerName->SetText(name);
    }
    nameDictionary.emplace(name, item);
}

NameItem* PlayerNameControl::Find(const std::string& name) const {
    const auto found = nameDictionary.find(name);
    return found == nameDictionary.end() ? nullptr : found->second.Get();
}

void PlayerNameControl::Remove(const std::string& name) {
    if (NameItem* item = Find(name))
        item->GetGameObject().SetActive(false);
}

void PlayerNameControl::RefreshTrainSteps(const std::string& name, int steps) {
    if (NameItem* item = Find(name); item && item->trainStep)
        item->trainStep->SetText(std::to_string(steps));
}

void PlayerNameControl::RefreshRank(const std::string& name, bool show) {
    if (NameItem* previous = Find(lastName); previous && previous->rank)
        previous->rank->GetGameObject().SetActive(false);
    lastName = name;
    if (NameItem* item = Find(name); item && item->rank)
        item->rank->GetGameObject().SetActive(show);
}

}  // namespace match
