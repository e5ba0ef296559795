#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/ClipBinding.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;

// The playing state of an initialised animator: its parameter values, what each layer
// plays, and its clips' curves bound to the objects below it. The Animator component owns
// one while its object is active and makes a fresh one on each activation.
class AnimatorRuntime {
public:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct FiredEvent {
        std::string clip;
        AnimationEvent event;
    };

    // `clips` are the animator's clips for `controller`, in the controller's order; they
    // must outlive the runtime.
    AnimatorRuntime(AnimatorController& controller,
                    const std::vector<std::unique_ptr<AnimatorClip>>& clips);

    AnimatorController* Controller() const { return controller_.Get(); }
    std::vector<Value>& Values() { return values_; }

    void Bind(GameObject& root);

    // Moves every layer by `step` seconds (already times speed), collecting the clip events
    // passed, then takes the first transition that holds in each layer.
    void Advance(double step, std::vector<FiredEvent>& fired);
    // The current pose, blended over transitions, layer over layer.
    void Sample(Pose& pose) const;
    // Switches a layer to a state at once; NaN or -infinity keeps a state already playing.
    void Play(size_t layer, int state, float normalizedTime);

    size_t LayerCount() const { return layers_.size(); }
    bool InTransition(size_t layer) const { return layers_[layer].inTransition; }
    AnimatorStateInfo Info(size_t layer, bool next) const;

private:
    // A state playing: its time in seconds, and whether it has just started (events at its
    // start time are still due). The previous values serve exit times.
    struct Playback {
        int state = -1;
        double time = 0;
        bool fresh = true;
        double previousNormalized = 0;
        bool previousFresh = true;
    };
    struct Layer {
        Playback current;
        Playback next;
        bool inTransition = false;
        float elapsed = 0;
        float duration = 0;
    };

    const AnimatorState* StateOf(size_t layer, int state) const;
    const AnimatorClip* ClipOf(const AnimatorState& state) const;
    float LengthOf(const AnimatorState& state) const;
    bool Loops(const AnimatorState& state) const;
    void Move(size_t layer, Playback& p, double step, std::vector<FiredEvent>& fired) const;
    bool Holds(const AnimatorTransition& t, const Layer& l, const AnimatorState& from) const;
    void TryTransitions(size_t layer);
    void Start(size_t layer, const AnimatorTransition& t);
    void SamplePlayback(size_t layer, const Playback& p, float weight, Pose& pose) const;

    Ref<AnimatorController> controller_;
    const std::vector<std::unique_ptr<AnimatorClip>>& clips_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<std::vector<CurveBinding>> bindings_;  // per clip
};

}  // namespace engine
