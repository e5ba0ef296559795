/*
 * Keeps a toggle's state, its check graphic and its group in agreement. Clicks and both public
 * setters go through Set, which may refuse, then informs the group, fades the graphic and fires
 * the event. Group membership follows the enabled state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group)
        return;
    if (ToggleGroup* old = group_.Get())
        old->UnregisterToggle(*this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        // A toggle that joins while on turns the others off.
        if (isOn_)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowCheck();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    ToggleGroup* group = group_.Get();
    // The group raises allowSwitchOff while it switches toggles off itself, so those calls pass
    // this check.
    if (!value && group && group->IsActiveAndEnabled() && !group->allowSwitchOff) {
        // The last toggle on stays on.
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles())
            otherOn = otherOn || t != this;
        if (!otherOn)
            return;
    }
    // Changed before the group is told, so listeners of the toggles going off already see this one
    // on.
    isOn_ = value;
    if (value && group && group->IsActiveAndEnabled())
        group->NotifyToggleOn(*this, notify);
    ShowCheck();
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic_.Get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get())
        group->RegisterToggle(*this);
    ShowCheck();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = group_.Get())
        group->UnregisterToggle(*this);
}

}  // namespace engine
