/*
 * Shows and hides objects for two selectors, one matching a text against configs, the other
 * choosing between two lists by a flag. Both gather their targets in Start; each new value then
 * clears the marks, marks the chosen list and applies the result.
 */
#include "binding/widgets/StringSelector.h"

#include <algorithm>

namespace binding {

namespace {

void ShowMarked(const SelectorTargets<engine::GameObject>& targets) {
    targets.Apply([](engine::GameObject& target, bool marked) {
        BindingUtility::ShowOrHide(target, marked);
    });
}

}  // namespace

void StringSelector::Start() {
    for (const Config& config : configs)
        targets_.Add(config.targets);
    targets_.MakeState();
    MakeBinding(path, this, "StringValue");
    AddBindingsToContext();
}

void StringSelector::SetStringValue(std::string value) {
    stringValue_ = std::move(value);
    if (!targets_.Ready())
        return;
    targets_.ClearMarks();
    const auto match = std::find_if(configs.begin(), configs.end(),
                                    [&](const Config& c) { return c.value == stringValue_; });
    // Without a match the marks all stay clear, so every target is hidden.
    if (match != configs.end())
        targets_.Mark(match->targets);
    ShowMarked(targets_);
}

void BoolSelector::Start() {
    targets_.Add(targets);
    targets_.Add(inverseTargets);
    targets_.MakeState();
    MakeBinding(path, this, "IsEnabled");
    AddBindingsToContext();
}

void BoolSelector::SetIsEnabled(bool value) {
    isEnabled_ = value;
    if (!targets_.Ready())
        return;
    targets_.ClearMarks();
    // Unequal bools act as XOR: true with `inverse` set picks inverseTargets, as does false
    // without it.
    targets_.Mark(value != inverse ? targets : inverseTargets);
    ShowMarked(targets_);
}

}  // namespace binding
