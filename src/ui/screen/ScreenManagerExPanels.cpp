// The screen manager's panels: opening, closing with the close wait, the open list and the
// sorting orders.
#include <algorithm>

#include "core/Format.h"
#include "core/Timer.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"
#include "ui/screen/ScreenManagerEx.h"
#include "ui/sorting/CanvasSortingGroup.h"

namespace ui {

namespace {

constexpr const char* OpenParameter = "Open";
constexpr const char* ClosedTag = "Closed";

engine::Animator* EnabledAnimator(const engine::GameObject& panel) {
    auto* animator = panel.GetComponent<engine::Animator>();
    return animator && animator->Enabled() ? animator : nullptr;
}

}  // namespace

engine::GameObject* ScreenManagerEx::FindPanel(std::string_view name) const {
    auto it = panelNameDictionary_.find(std::string(name));
    return it == panelNameDictionary_.end() ? nullptr : it->second.Get();
}

PanelItem* ScreenManagerEx::FindItem(const engine::GameObject* panel) {
    if (!panel)
        return nullptr;
    auto it = panelItemDictionary_.find(panel->InstanceId());
    if (it == panelItemDictionary_.end() || it->second->panel != panel)
        return nullptr;
    return it->second;
}

void ScreenManagerEx::OpenPanel(const std::string& name) {
    EnablePanelByName(name, true);
}

void ScreenManagerEx::ClosePanel(const std::string& name) {
    EnablePanelByName(name, false);
}

void ScreenManagerEx::EnablePanelByName(const std::string& name, bool enable) {
    if (engine::GameObject* panel = FindPanel(name)) {
        EnablePanel(*panel, enable);
        ApplySortingOrder();
    } else {
        engine::Log::Error(core::Format("Invalid panel name {0}", name), this);
    }
}

bool ScreenManagerEx::IsPanelOpened(const std::string& name) {
    if (engine::GameObject* panel = FindPanel(name))
        return IsPanelOpened(*panel);
    engine::Log::Error(core::Format("Invalid panel name {0}", name), this);
    return false;
}

bool ScreenManagerEx::IsPanelOpened(const engine::GameObject& panel) {
    if (const PanelItem* item = FindItem(&panel))
        return item->opened;
    engine::Log::Error(core::Format("Invalid panel item {0}", ""), this);
    return false;
}

void ScreenManagerEx::TogglePanel(const std::string& name) {
    engine::GameObject* panel = FindPanel(name);
    if (!panel) {
        engine::Log::Error("Invalid panel name " + name, this);
        return;
    }
    EnablePanel(*panel, !panel->ActiveSelf());
    ApplySortingOrder();
}

void ScreenManagerEx::EnablePanel(engine::GameObject& panel, bool enable) {
    if (enableDebug)
        engine::Log::Info(
            core::Format(enable ? "Open panel: {0}" : "Close panel: {0}", panel.Name()), this);
    PanelItem* item = FindItem(&panel);
    if (!item) {
        panel.SetActive(enable);
        return;
    }
    if (enable) {
        item->opened = true;
        panel.SetActive(true);
        panel.GetTransform().SetAsLastSibling();
        if (engine::Animator* animator = EnabledAnimator(panel)) {
            animator->Update(0.0f);
            animator->SetBool(OpenParameter, true);
        }
        return;
    }
    item->opened = false;
    engine::Animator* animator = EnabledAnimator(panel);
    if (!animator) {
        panel.SetActive(false);
        return;
    }
    animator->SetBool(OpenParameter, false);
    // Under an inactive parent the animator cannot play the closing, and the wait would
    // never see "Closed": hide the panel now, or it would show again with its parent.
    if (!panel.ActiveInHierarchy()) {
        panel.SetActive(false);
        return;
    }
    StartRoutine(DisablePanel(engine::Ref<engine::GameObject>(panel),
                              engine::Ref<engine::Animator>(animator)));
}

engine::Routine ScreenManagerEx::DisablePanel(engine::Ref<engine::GameObject> panel,
                                              engine::Ref<engine::Animator> animator) {
    core::Timer timer(maxWaitTime);
    bool closedReached = false;
    // Panel and animator are held weakly: the wait ends when either is gone.
    while (panel && animator) {
        const PanelItem* item = FindItem(panel.Get());
        if (!item || item->opened) {
            if (enableDebug)
                engine::Log::Info("Cancel disable panel " + panel->Name() + ", panel opened.",
                                  panel.Get());
            co_return;
        }
        if (closedReached) {
            if (enableDebug)
                engine::Log::Info("DisablePanel " + panel->Name(), this);
            panel->SetActive(false);
            co_return;
        }
        timer.Update(engine::Time::DeltaTime());
        if (timer.IsEnd()) {
            panel->SetActive(false);
            co_return;
        }
        if (!animator->IsInTransition(0))
            closedReached = animator->CurrentStateTag(0) == ClosedTag;
        co_await engine::EndOfFrame{};
    }
}

void ScreenManagerEx::RefreshOpenList() {
    openList_.clear();
    // A destroyed panel's record stays marked as it was; it is no longer open.
    for (const auto& item : panelItems_)
        if (item->opened && item->panel)
            openList_.push_back(item.get());
    static constexpr auto backToFront = [](const PanelItem* a, const PanelItem* b) {
        return a->SiblingIndex() < b->SiblingIndex();
    };
    std::stable_sort(openList_.begin(), openList_.end(), backToFront);
}

void ScreenManagerEx::ApplySortingOrder() {
    RefreshOpenList();
    int counter = 0;
    for (PanelItem* item : openList_) {
        if (!item->sortingGroup)
            continue;
        item->sortingGroup->ApplySortingOrder(panelOrderStep * counter);
        ++counter;
    }
}

}  // namespace ui
