#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/FieldReader.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENGINE_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)

// A parameter's starting value: a number, or true / false for bools and triggers.
struct ParameterDefault {
    float value = 0;
};

template <>
struct FieldValueReader<ParameterDefault> {
    static void Read(ParameterDefault& out, const nlohmann::json& j, FieldReader& reader);
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    ParameterDefault defaultValue;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("name", &AnimatorParameter::name),
                               Field("type", &AnimatorParameter::type),
                               Field("default", &AnimatorParameter::defaultValue));
    }
};

// If / IfNot test a bool or trigger; Greater, Less, Equals, NotEqual compare a float or int
// parameter with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_ENUM(ConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    int parameterIndex = -1;  // resolved by AnimatorController::Resolve

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("parameter", &AnimatorCondition::parameter),
                               Field("mode", &AnimatorCondition::mode),
                               Field("threshold", &AnimatorCondition::threshold));
    }
};

// A way out of a state (or, as an any-state transition, out of every state). It is taken
// when all its conditions hold and, with an exit time (normalised, >= 0), once the source
// state has played that far. It blends over `duration` seconds (or, without fixedDuration,
// that fraction of the source state's length) and starts the target at the normalised
// `offset`.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0;
    bool fixedDuration = true;
    float exitTime = -1;  // negative: no exit time
    float offset = 0;
    bool canTransitionToSelf = true;  // any-state transitions only

    int target = -1;  // resolved state index

    bool HasExitTime() const { return exitTime >= 0; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("to", &AnimatorTransition::to),
            Field("conditions", &AnimatorTransition::conditions),
            Field("duration", &AnimatorTransition::duration),
            Field("fixedDuration", &AnimatorTransition::fixedDuration),
            Field("exitTime", &AnimatorTransition::exitTime),
            Field("offset", &AnimatorTransition::offset),
            Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf));
    }
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::string clip;  // the name of one of the controller's clips; empty for none
    float speed = 1;
    std::vector<AnimatorTransition> transitions;

    int clipIndex = -1;  // resolved index into the controller's clips

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("name", &AnimatorState::name), Field("tag", &AnimatorState::tag),
            Field("clip", &AnimatorState::clip), Field("speed", &AnimatorState::speed),
            Field("transitions", &AnimatorState::transitions));
    }
};

// A state machine of its own; later layers override the values earlier layers animate.
struct AnimatorLayer {
    std::string name = "Base Layer";
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int defaultIndex = -1;  // resolved

    int FindState(std::string_view stateName) const;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("name", &AnimatorLayer::name),
                               Field("defaultState", &AnimatorLayer::defaultState),
                               Field("states", &AnimatorLayer::states),
                               Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions));
    }
};

// The state machine an Animator runs, a data asset of type "AnimatorController"
// (e.g. Animations/Panel.json). The format is written down in docs/engine.md ("Animation").
// A single-layer controller may give "defaultState", "states" and "anyStateTransitions" at
// the top instead of a "layers" list; they become the first layer.
class AnimatorController : public DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<Ref<AnimationClip>> clips;  // in the controller's own order
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // The single-layer form; folded into `layers` by Resolve.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("clips", &AnimatorController::clips),
            Field("parameters", &AnimatorController::parameters),
            Field("layers", &AnimatorController::layers),
            Field("defaultState", &AnimatorController::defaultState),
            Field("states", &AnimatorController::states),
            Field("anyStateTransitions", &AnimatorController::anyStateTransitions));
    }

    // Resolves names into indices once the file is read; anything that names nothing is
    // logged and dropped. Call it after building a controller in code.
    void OnEnable() override { Resolve(); }
    void Resolve();

    int FindParameter(std::string_view name) const;
    // A clip by name (or by resource path), or -1.
    int FindClip(std::string_view name) const;
    int FindLayer(std::string_view name) const;
};

}  // namespace engine
