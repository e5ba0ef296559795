/*
 * Tracks the registered toggles and, when one reports that it went on, switches the others off
 * through their own setters. Those setters consult allowSwitchOff, so the group raises it around
 * its own changes and restores it afterwards.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn())
            out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Registering again changes nothing, so enabling and SetGroup may both do it.
    for (const Ref<Toggle>& t : toggles_)
        if (t.Get() == &toggle)
            return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also sweeps out references to destroyed toggles.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because a listener called by SetIsOn may enable or disable toggles and so
    // change toggles_ during the loop.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_)) {
        if (!t || t.Get() == &toggle)
            continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::Start() {
    // Without switching off, one toggle must be on: the first, when none is.
    if (!allowSwitchOff && !AnyTogglesOn()) {
        // Dead references go first, so that front() is a live toggle.
        std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
        if (!toggles_.empty())
            toggles_.front()->SetIsOn(true);
    }
}

}  // namespace engine
