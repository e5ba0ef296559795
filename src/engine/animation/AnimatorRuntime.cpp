/*
 * Runs the layered state machine of a controller: it moves playback times, gathers the clip events
 * passed, takes transitions and hands weighted curve values to a Pose. Advance changes the
 * playbacks and may clear triggers, while Sample only reads them, so a pose shows new time only
 * after Advance. Bind has to come before Sample, because without bindings no value reaches the
 * pose. The layers have separate playbacks but share one list of parameter values, which callers
 * write through Values.
 */
#include "engine/animation/AnimatorRuntime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/ClipTiming.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A zero length counts as fully played, which also avoids the division; 0.5 seconds into a
// two-second clip gives 0.25.
double Normalized(double time, float length) {
    return length > 0 ? time / length : 1.0;
}

// The same index reads both the values and the controller's parameters, so the two lists must keep
// the same order and the index must already be resolved.
bool ConditionHolds(const AnimatorCondition& c, const AnimatorController& controller,
                    const std::vector<AnimatorRuntime::Value>& values) {
    const auto& v = values[static_cast<size_t>(c.parameterIndex)];
    const auto type = controller.parameters[static_cast<size_t>(c.parameterIndex)].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::If:
            return v.b;
        case ConditionMode::IfNot:
            return !v.b;
        case ConditionMode::Greater:
            return number > c.threshold;
        case ConditionMode::Less:
            return number < c.threshold;
        // The comparison is exact: an Int of 3 matches a threshold of 3, but a Float that was
        // computed in steps may miss its threshold by a rounding error.
        case ConditionMode::Equals:
            return number == c.threshold;
        case ConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

}  // namespace

AnimatorRuntime::AnimatorRuntime(AnimatorController& controller,
                                 const std::vector<std::unique_ptr<AnimatorClip>>& clips)
    : controller_(&controller), clips_(clips) {
    for (const AnimatorParameter& p : controller.parameters) {
        Value v;
        v.f = p.defaultValue.value;
        v.i = Mathf::RoundToInt(p.defaultValue.value);
        // A trigger starts unset whatever its default says; a bool starts on for any nonzero
        // default.
        v.b = p.type != AnimatorParameterType::Trigger && p.defaultValue.value != 0;
        values_.push_back(v);
    }
    for (const AnimatorLayer& layer : controller.layers) {
        Layer l;
        // An index of -1 makes StateOf return null, so such a layer plays nothing until Play gives
        // it a state.
        l.current.state = layer.defaultIndex;
        layers_.push_back(l);
    }
}

void AnimatorRuntime::Bind(GameObject& root) {
    bindings_.clear();
    for (const auto& clip : clips_) {
        const AnimationClip* asset = clip->Asset();
        // A clip without an asset still gets an empty entry, because clipIndex indexes both clips_
        // and bindings_ and a gap would shift the later clips.
        bindings_.push_back(asset ? BindClip(*asset, root) : std::vector<CurveBinding>{});
    }
}

// The other methods rely on this for their range checks: null stands for a lost controller, an
// unknown layer or a state index out of range.
const AnimatorState* AnimatorRuntime::StateOf(size_t layer, int state) const {
    const AnimatorController* c = controller_.Get();
    if (!c || layer >= c->layers.size() || state < 0)
        return nullptr;
    const auto& states = c->layers[layer].states;
    return static_cast<size_t>(state) < states.size() ? &states[static_cast<size_t>(state)]
                                                      : nullptr;
}

const AnimatorClip* AnimatorRuntime::ClipOf(const AnimatorState& state) const {
    if (state.clipIndex < 0 || static_cast<size_t>(state.clipIndex) >= clips_.size())
        return nullptr;
    return clips_[static_cast<size_t>(state.clipIndex)].get();
}

// Seconds of one pass: the clip's length; a state without a clip lasts a second.
float AnimatorRuntime::LengthOf(const AnimatorState& state) const {
    const AnimatorClip* clip = ClipOf(state);
    return clip ? std::max(0.0f, clip->Length()) : 1.0f;
}

bool AnimatorRuntime::Loops(const AnimatorState& state) const {
    const AnimatorClip* clip = ClipOf(state);
    return clip && clip->IsLooping();
}

// Moves one playback and records the interval it covered, which Holds later tests against exit
// times. A negative product of step and speed plays backwards.
void AnimatorRuntime::Move(size_t layer, Playback& p, double step,
                           std::vector<FiredEvent>& fired) const {
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s)
        return;
    const float length = LengthOf(*s);
    const bool loop = Loops(*s);
    const double from = p.time;
    double to = from + step * s->speed;
    // Clamping comes before the events are collected, so a two-second clip at 1.9 moved by 0.2
    // stops at 2.0 and its end event is still passed.
    if (!loop)
        to = std::clamp(to, 0.0, static_cast<double>(length));
    if (const AnimatorClip* clip = ClipOf(*s)) {
        std::vector<const AnimationEvent*> passed;
        clip_timing::CollectEvents(clip->Events(), length, loop, from, to, p.fresh, passed);
        for (const AnimationEvent* e : passed)
            fired.push_back({clip->Name(), *e});
    }
    // This must be taken from the old time before p.time is overwritten, or the step would look
    // empty to the exit-time test.
    p.previousNormalized = Normalized(from, length);
    p.previousFresh = p.fresh;
    p.time = to;
    // Cleared even by a step of zero, so events at the start time are fired just once.
    p.fresh = false;
}

void AnimatorRuntime::Advance(double step, std::vector<FiredEvent>& fired) {
    if (!controller_)
        return;
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        Layer& l = layers_[layer];
        // During a blend both the outgoing and the incoming state move, so both can fire events.
        Move(layer, l.current, step, fired);
        if (l.inTransition) {
            Move(layer, l.next, step, fired);
            // The blend follows the animator's speed, whichever way it plays.
            l.elapsed += static_cast<float>(std::fabs(step));
            // With a duration of 0.25 and steps of 0.1 the blend ends on the third step. The
            // incoming playback is taken over whole, including its previous time, so
            // TryTransitions can test its exit times for this same step.
            if (l.elapsed >= l.duration) {
                l.current = l.next;
                l.inTransition = false;
            }
        }
        TryTransitions(layer);
    }
}

// With no exit time and no conditions this is true, so such a transition is taken at the first
// chance.
bool AnimatorRuntime::Holds(const AnimatorTransition& t, const Layer& l,
                            const AnimatorState& from) const {
    if (t.HasExitTime()) {
        const double now = Normalized(l.current.time, LengthOf(from));
        if (!clip_timing::ExitTimeReached(l.current.previousNormalized, now, t.exitTime,
                                          Loops(from), l.current.previousFresh))
            return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        if (!ConditionHolds(c, *controller_, values_))
            return false;
    return true;
}

// Starts at most one transition per call and none while a blend is running. Any-state transitions
// go before the state's own, and within each list the first that holds wins.
void AnimatorRuntime::TryTransitions(size_t layer) {
    Layer& l = layers_[layer];
    const AnimatorState* s = StateOf(layer, l.current.state);
    if (l.inTransition || !s)
        return;
    for (const AnimatorTransition& t : controller_->layers[layer].anyStateTransitions) {
        if (!t.canTransitionToSelf && t.target == l.current.state)
            continue;
        if (Holds(t, l, *s))
            return Start(layer, t);
    }
    for (const AnimatorTransition& t : s->transitions)
        if (Holds(t, l, *s))
            return Start(layer, t);
}

void AnimatorRuntime::Start(size_t layer, const AnimatorTransition& t) {
    Layer& l = layers_[layer];
    // Triggers are cleared as soon as a transition uses them. Layers are tried in order, so a
    // later layer no longer sees that trigger in the same Advance.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameterIndex)].b = false;  // used up
    const AnimatorState* target = StateOf(layer, t.target);
    const AnimatorState* source = StateOf(layer, l.current.state);
    if (!target || !source)
        return;
    Playback p;
    p.state = t.target;
    // An offset of 0.25 into a two-second target starts it at 0.5 seconds. The new playback is
    // fresh, so an event at exactly that time is still due.
    p.time = static_cast<double>(t.offset) * LengthOf(*target);
    const float duration = t.fixedDuration ? t.duration : t.duration * LengthOf(*source);
    // Written as a negation so that NaN also switches at once; Sample divides by the duration and
    // needs it above zero.
    if (!(duration > 0)) {
        l.current = p;
        l.inTransition = false;
        return;
    }
    l.next = p;
    l.inTransition = true;
    l.elapsed = 0;
    l.duration = duration;
}

void AnimatorRuntime::Play(size_t layer, int state, float normalizedTime) {
    const AnimatorState* s = StateOf(layer, state);
    if (!s)
        return;
    Layer& l = layers_[layer];
    double time = 0;
    // These values ask for no particular time: a different state, or one in the middle of a blend,
    // starts from 0.
    if (std::isnan(normalizedTime) || normalizedTime == -std::numeric_limits<float>::infinity()) {
        if (l.current.state == state && !l.inTransition)
            return;  // already playing: keeps its time
    } else {
        const float length = LengthOf(*s);
        time = static_cast<double>(normalizedTime) * length;
        // A looping state keeps 2.5 as two and a half passes, while a non-looping one is held at
        // its end.
        if (!Loops(*s))
            time = std::clamp(time, 0.0, static_cast<double>(length));
    }
    l.inTransition = false;
    l.current = Playback{};
    l.current.state = state;
    l.current.time = time;
}

void AnimatorRuntime::SamplePlayback(size_t layer, const Playback& p, float weight,
                                     Pose& pose) const {
    const AnimatorState* s = StateOf(layer, p.state);
    // A state without a clip adds nothing, so in a blend the pose keeps the other side's values at
    // full strength.
    if (!s || s->clipIndex < 0 || static_cast<size_t>(s->clipIndex) >= bindings_.size())
        return;
    const float t = clip_timing::SampleTime(p.time, LengthOf(*s), Loops(*s));
    for (const CurveBinding& b : bindings_[static_cast<size_t>(s->clipIndex)])
        pose.Add(b, b.curve->Evaluate(t), weight);
}

void AnimatorRuntime::Sample(Pose& pose) const {
    for (size_t layer = 0; layer < layers_.size(); ++layer) {
        const Layer& l = layers_[layer];
        if (l.inTransition) {
            // At 0.1 of a 0.4 second blend w is 0.25, so the outgoing state weighs 0.75 and the
            // incoming one 0.25.
            const float w = std::clamp(l.elapsed / l.duration, 0.0f, 1.0f);
            SamplePlayback(layer, l.current, 1 - w, pose);
            SamplePlayback(layer, l.next, w, pose);
        } else {
            SamplePlayback(layer, l.current, 1, pose);
        }
        pose.EndLayer();
    }
}

AnimatorStateInfo AnimatorRuntime::Info(size_t layer, bool next) const {
    AnimatorStateInfo info;
    // The next playback is not cleared when a blend ends, so the flag has to be checked before it
    // is reported.
    if (layer >= layers_.size() || (next && !layers_[layer].inTransition))
        return info;
    const Playback& p = next ? layers_[layer].next : layers_[layer].current;
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s)
        return info;
    info.valid = true;
    info.name = s->name;
    info.tag = s->tag;
    info.length = LengthOf(*s);
    info.loop = Loops(*s);
    info.speed = s->speed;
    info.normalizedTime = static_cast<float>(Normalized(p.time, info.length));
    return info;
}

}  // namespace engine
