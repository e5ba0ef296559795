/*
 * Looks up a controller's parts by name and turns the names its data uses into indices. The Find
 * methods scan in order and return the first match or -1. Resolve uses them to fill in transition
 * targets, condition parameters, state clips and default states, so it has to run before those
 * indices are read. Transitions that cannot work are removed; other mistakes are only logged and
 * get a fallback.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/system/Log.h"

namespace engine {

void FieldValueReader<ParameterDefault>::Read(ParameterDefault& out, const nlohmann::json& j,
                                              FieldReader& reader) {
    // Booleans are stored as 1 or 0, so a single float holds the default for every parameter type.
    // Other JSON kinds leave the value unchanged and report a failure.
    if (j.is_boolean())
        out.value = j.get<bool>() ? 1.0f : 0.0f;
    else if (j.is_number())
        out.value = j.get<float>();
    else
        reader.Fail("expected a number or true / false");
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    // Empty entries are skipped but still counted, so the result is a position in clips itself. A
    // clip matches by its name or its asset path.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && (clips[i]->Name() == name || clips[i]->Path() == name))
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name)
            return static_cast<int>(i);
    return -1;
}

namespace {

bool IsSwitch(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

bool IsSwitchMode(ConditionMode mode) {
    return mode == ConditionMode::If || mode == ConditionMode::IfNot;
}

}  // namespace

void AnimatorController::Resolve() {
    const std::string where = (Path().empty() ? Name() : Path() + ".json") + ": ";
    auto warn = [&](const std::string& what) { Log::Warning(where + what, this); };

    // States given directly on the controller become layer 0, and layers listed explicitly move up
    // by one. Clearing the moved-from members leaves them in a known empty state, so a second
    // Resolve does not add the layer again.
    if (!states.empty() || !anyStateTransitions.empty()) {
        AnimatorLayer base;
        base.defaultState = std::move(defaultState);
        base.states = std::move(states);
        base.anyStateTransitions = std::move(anyStateTransitions);
        layers.insert(layers.begin(), std::move(base));
        defaultState.clear();
        states.clear();
        anyStateTransitions.clear();
    }

    // Duplicates stay in the list; they are merely unreachable by name, because FindParameter
    // stops at the first.
    std::set<std::string> seen;
    for (const AnimatorParameter& p : parameters)
        if (!seen.insert(p.name).second)
            warn("parameter \"" + p.name + "\" is declared twice; the first is used");

    // Drops, with a warning, a transition whose target or conditions name nothing.
    auto resolveTransitions = [&](const AnimatorLayer& layer, std::vector<AnimatorTransition>& list,
                                  const std::string& from) {
        std::erase_if(list, [&](AnimatorTransition& t) {
            const std::string what = "transition from " + from + " to \"" + t.to + "\"";
            // Searched only in the transition's own layer, so a transition cannot lead into
            // another one.
            t.target = layer.FindState(t.to);
            if (t.target < 0) {
                warn(what + ": no such state; dropped");
                return true;
            }
            if (t.conditions.empty() && !t.HasExitTime()) {
                warn(what + ": neither conditions nor an exit time; dropped");
                return true;
            }
            for (AnimatorCondition& c : t.conditions) {
                c.parameterIndex = FindParameter(c.parameter);
                if (c.parameterIndex < 0) {
                    warn(what + ": no parameter \"" + c.parameter + "\"; dropped");
                    return true;
                }
                const auto type = parameters[static_cast<size_t>(c.parameterIndex)].type;
                // Bool accepts If and IfNot, Trigger only If, and the numeric types only the other
                // modes. A Float with If gives false != true and is dropped; a Trigger with IfNot
                // passes that first test and is caught by the second.
                if (IsSwitch(type) != IsSwitchMode(c.mode) ||
                    (type == AnimatorParameterType::Trigger && c.mode != ConditionMode::If)) {
                    warn(what + ": condition " + EnumToString(c.mode) + " does not fit the " +
                         EnumToString(type) + " parameter \"" + c.parameter + "\"; dropped");
                    return true;
                }
            }
            return false;
        });
    };

    for (AnimatorLayer& layer : layers) {
        // The set is reused per layer, so two layers may each have a state of the same name
        // without a warning.
        seen.clear();
        for (AnimatorState& state : layer.states) {
            if (!seen.insert(state.name).second)
                warn("layer \"" + layer.name + "\": state \"" + state.name +
                     "\" is declared twice; the first is used");
            // A clip that is not found leaves -1, the same as a state without a clip; the state
            // itself is kept, so transitions to it still resolve.
            state.clipIndex = state.clip.empty() ? -1 : FindClip(state.clip);
            if (!state.clip.empty() && state.clipIndex < 0)
                warn("state \"" + state.name + "\": clip \"" + state.clip +
                     "\" is not among the controller's clips");
            resolveTransitions(layer, state.transitions, "\"" + state.name + "\"");
        }
        // Run once per layer, outside the state loop, because these transitions belong to no
        // single state.
        resolveTransitions(layer, layer.anyStateTransitions, "any state");
        // Starts at the first state, or -1 for a layer without any. With three states, a default
        // naming the third gives 2, while a misspelled one stays at 0.
        layer.defaultIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            const int found = layer.FindState(layer.defaultState);
            if (found < 0 && !layer.states.empty())
                warn("layer \"" + layer.name + "\": default state \"" + layer.defaultState +
                     "\" does not exist; the first state is used");
            if (found >= 0)
                layer.defaultIndex = found;
        }
    }
}

}  // namespace engine
