/*
 * Plays a controller on a game object through a runtime that is created on demand and dropped when
 * the object goes inactive. Most calls first go through Live, which checks those conditions and
 * builds, keeps or resets the runtime. Parameters are read and written directly in the runtime's
 * value array. An update advances the runtime, samples a pose, applies it and then calls event
 * methods, in that order. The clip list lives outside the runtime, so it outlasts deactivation.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimatorRuntime.h"
#include "engine/animation/ClipBinding.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/scene/MethodTable.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::string Describe(const Component& c) {
    return "Animator on \"" + c.GetGameObject().Name() + "\"";
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Resetting clipsFor_ along with the clips makes BuildClips start again even when the same
// controller is passed in. An active object gets its new runtime at once through Live; an inactive
// one gets it when Live next finds it active.
void Animator::SetController(AnimatorController* controller) {
    Deinitialize();
    controller_ = Ref<AnimatorController>(controller);
    clips_.clear();
    clipsFor_.Reset();
    Live();
}

// Fills clips_ once per controller and remembers in clipsFor_ which one it was for. Needs no
// runtime, so it also works on an inactive object.
void Animator::BuildClips() const {
    AnimatorController* controller = controller_.Get();
    // Two null references also compare equal, for instance after the controller asset is gone; the
    // emptiness test then lets leftover clips be cleared instead of returning early.
    if (clipsFor_.Get() == controller && (controller || clips_.empty()))
        return;
    clips_.clear();
    clipsFor_ = controller_;
    if (!controller)
        return;
    for (const auto& clip : controller->clips)
        if (clip)
            clips_.push_back(std::make_unique<AnimatorClip>(*clip));
}

// Brings runtime_ in line with the object's present state and returns it, or nullptr when nothing
// can play. It is const, with mutable members, so that plain queries can initialise too. The
// pointer belongs to runtime_: do not keep it across code that may deactivate the object or change
// the controller.
AnimatorRuntime* Animator::Live() const {
    // IsAlive comes first so that the game object is not asked for on a dead component. An object
    // awaiting destruction counts as inactive.
    const bool active = IsAlive() && GetGameObject().ActiveInHierarchy() &&
                        !Lifecycle::IsDestroyPending(GetGameObject());
    AnimatorController* controller = controller_.Get();
    if (!active || !controller) {
        Deinitialize();
        return nullptr;
    }
    // Comparing controllers catches a controller_ that was changed without SetController, such as
    // through its declared field.
    if (runtime_ && runtime_->Controller() == controller)
        return runtime_.get();
    // The order matters: the runtime is constructed from clips_, and BindAll does nothing until
    // runtime_ is set.
    BuildClips();
    runtime_ = std::make_unique<AnimatorRuntime>(*controller, clips_);
    BindAll();
    return runtime_.get();
}

// Leaves clips_ and clipsFor_ alone, which is how events added to clips survive deactivation.
void Animator::Deinitialize() const {
    runtime_.reset();
}

bool Animator::IsInitialized() const {
    return Live() != nullptr;
}

// Live for calls that have no effect without a runtime: `what` names the ignored call in the
// warning. Silent queries use Live directly.
AnimatorRuntime* Animator::Require(std::string_view what) const {
    AnimatorRuntime* rt = Live();
    if (!rt)
        Log::Warning(Describe(*this) + " is not playing a controller (inactive, or none set); " +
                         std::string(what) + " ignored",
                     this);
    return rt;
}

// Live binds only a runtime it has just created, so an existing one has to be bound explicitly
// here.
void Animator::Rebind() {
    if (Live())
        BindAll();
}

void Animator::BindAll() const {
    if (runtime_)
        runtime_->Bind(GetGameObject());
}

// The pointers stay owned by clips_ and become invalid when the list is rebuilt for another
// controller or cleared by SetController.
std::vector<AnimatorClip*> Animator::AnimationClips() {
    BuildClips();
    std::vector<AnimatorClip*> out;
    for (auto& clip : clips_)
        out.push_back(clip.get());
    return out;
}

AnimatorClip* Animator::FindClip(std::string_view name) {
    BuildClips();
    // A later clip of the same name wins, as in a name-keyed table filled in order.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if ((*it)->Name() == name)
            return it->get();
    return nullptr;
}

// ---- Parameters

bool Animator::HasParameter(std::string_view name) const {
    // Reads the controller asset, not the runtime, so it also answers while the object is inactive
    // and logs nothing.
    const AnimatorController* c = controller_.Get();
    return c && c->FindParameter(name) >= 0;
}

// Shared lookup behind the setters and getters. The result points into the runtime's values, so
// callers use it at once and do not store it.
AnimatorRuntime::Value* Animator::Parameter(std::string_view name,
                                            AnimatorParameterType type) const {
    AnimatorRuntime* rt = Require("parameter \"" + std::string(name) + "\"");
    if (!rt)
        return nullptr;
    const AnimatorController& c = *rt->Controller();
    const int index = c.FindParameter(name);
    if (index < 0) {
        Log::Warning(Describe(*this) + ": parameter \"" + std::string(name) + "\" does not exist",
                     this);
        return nullptr;
    }
    const AnimatorParameter& p = c.parameters[static_cast<size_t>(index)];
    // The match is exact: Bool and Trigger share the field b, yet SetBool on a trigger is refused.
    if (p.type != type) {
        Log::Warning(Describe(*this) + ": parameter \"" + std::string(name) + "\" is a " +
                         EnumToString(p.type) + ", not a " + EnumToString(type),
                     this);
        return nullptr;
    }
    // Values run parallel to the controller's parameter list, so the index found by name serves
    // both.
    return &rt->Values()[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Bool))
        v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto* v = Parameter(name, AnimatorParameterType::Bool);
    return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Int))
        v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto* v = Parameter(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Float))
        v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto* v = Parameter(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Parameter(name, AnimatorParameterType::Trigger))
        v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Parameter(name, AnimatorParameterType::Trigger))
        v->b = false;
}

// ---- Playback

void Animator::Play(std::string_view state) {
    Play(state, -1, NoTime);
}

// With layers 0 and 1 and a state only in layer 1, layer -1 skips past 0 and plays it in 1. Asking
// for layer 0, or for a layer that does not exist, matches nothing and ends in the warning.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    AnimatorRuntime* rt = Require("Play(\"" + std::string(state) + "\")");
    if (!rt)
        return;
    const AnimatorController& c = *rt->Controller();
    for (size_t l = 0; l < c.layers.size(); ++l) {
        if (layer >= 0 && static_cast<size_t>(layer) != l)
            continue;
        const int index = c.layers[l].FindState(state);
        if (index >= 0) {
            rt->Play(l, index, normalizedTime);
            return;
        }
    }
    Log::Warning(Describe(*this) + ": Play: state \"" + std::string(state) + "\" not found" +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : ""),
                 this);
}

void Animator::Update(float deltaTime) {
    AnimatorRuntime* rt = Require("Update");
    if (!rt)
        return;
    // Widening to double first keeps the product of two finite floats finite, so only an infinite
    // or NaN input reaches the fallback below. For example, 0.02 s at speed -2 gives a step of
    // -0.04, while 0 s at infinite speed gives NaN and becomes 0.
    double step = static_cast<double>(deltaTime) * speed_;
    if (!std::isfinite(step))
        step = 0;  // an infinite or undefined speed moves nothing
    // Events are collected during the advance and run after the pose is written, so their methods
    // see the new pose and cannot disturb the runtime midway.
    std::vector<AnimatorRuntime::FiredEvent> fired;
    rt->Advance(step, fired);
    Pose pose;
    rt->Sample(pose);

    // Writing the pose may deactivate this object (an animated active flag) and so end the
    // runtime: nothing below touches it.
    Ref<Component> self(this);
    pose.Apply();

    // Events last, on every component of this object that has the method.
    for (const auto& f : fired) {
        // An earlier event's method, or the pose itself, may have destroyed this component or
        // ended its runtime; the remaining events are then dropped. self is tested first because
        // runtime_ is a member of the component that may be gone.
        if (!self || !runtime_)
            return;
        // A snapshot of references, because a called method may add or remove components while the
        // loop runs. Targets that have gone since then read as null and are skipped.
        std::vector<Ref<Component>> targets;
        for (const auto& component : GetGameObject().Components())
            targets.emplace_back(component.get());
        bool received = false;
        for (const Ref<Component>& target : targets) {
            if (!target)
                continue;
            const MethodEntry* method = MethodTable::Find(*target, f.event.method);
            if (!method)
                continue;
            received = true;
            Lifecycle::Guard(*target, [&] { method->Invoke(*target, MessageArg(f.event.text)); });
        }
        // Reached with false only if no method ran for this event.
        if (!received)
            Log::Error("Animation event \"" + f.event.method + "\" of clip \"" + f.clip +
                           "\" has no receiver on \"" + GetGameObject().Name() + "\"",
                       this);
    }
}

// ---- Queries

int Animator::LayerCount() const {
    AnimatorRuntime* rt = Live();
    return rt ? static_cast<int>(rt->LayerCount()) : 0;
}

std::string Animator::LayerName(int layer) const {
    AnimatorRuntime* rt = Live();
    if (!rt || layer < 0 || static_cast<size_t>(layer) >= rt->LayerCount())
        return {};
    return rt->Controller()->layers[static_cast<size_t>(layer)].name;
}

int Animator::LayerIndex(std::string_view name) const {
    // Like HasState, this reads the asset and works while inactive, whereas LayerCount and
    // LayerName need a live runtime.
    const AnimatorController* c = controller_.Get();
    return c ? c->FindLayer(name) : -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    const AnimatorController* c = controller_.Get();
    return c && layer >= 0 && static_cast<size_t>(layer) < c->layers.size() &&
           c->layers[static_cast<size_t>(layer)].FindState(state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorRuntime* rt = Live();
    // The sign is tested before the cast, since -1 would turn into a huge size_t.
    return rt && layer >= 0 ? rt->Info(static_cast<size_t>(layer), false) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorRuntime* rt = Live();
    return rt && layer >= 0 ? rt->Info(static_cast<size_t>(layer), true) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    AnimatorRuntime* rt = Live();
    return rt && layer >= 0 && static_cast<size_t>(layer) < rt->LayerCount() &&
           rt->InTransition(static_cast<size_t>(layer));
}

std::string Animator::CurrentStateName(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).name;
}

std::string Animator::CurrentStateTag(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).tag;
}

// ---- Lifecycle

void Animator::Awake() {
    Live();
}

void Animator::OnEnable() {
    Live();
    // Tied to the enabled period, so enabling again does not leave two subscriptions advancing the
    // animator twice a frame.
    Own(Engine::Get().AfterUpdate().Subscribe([this] { FrameUpdate(); }), ReleaseOn::Disable);
}

// Live tells the two cases apart: it keeps the runtime while the object is still active and resets
// it otherwise.
void Animator::OnDisable() {
    // Disabling the component only stops the per-frame advance; deactivating the object
    // forgets the state.
    Live();
}

void Animator::FrameUpdate() {
    // Testing Live here keeps an enabled animator without a controller quiet; Update would log a
    // warning every frame.
    if (!IsActiveAndEnabled() || !Live())
        return;
    const float delta = unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Lifecycle::Guard(*this, [&] { Update(delta); });
}

}  // namespace engine
