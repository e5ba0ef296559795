#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/animation/AnimatorClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

// Plays an AnimatorController on its object: parameters, states, transitions, clips and
// their events.
//
// Initialised: from the moment its object is active in the hierarchy (with a controller),
// including while that activation's OnEnable callbacks run on other components, whatever
// their order; never while the object is inactive. Each initialisation starts afresh:
// parameters at their defaults, every layer in its default state at time 0, clip curves
// bound to the objects below. Deactivation forgets all of it; speed and the events added to
// clips stay.
//
// Advancing: once a frame in the engine's AfterUpdate hook while enabled (by the scaled
// frame time, or the unscaled one with unscaledTime), or by Update(seconds). Each advance
// moves the states' times by seconds x speed x state speed, fires the clip events passed,
// then tests transitions (any-state ones first, then the current state's, in order; the
// first that holds is taken and consumes its triggers), then writes the pose. Parameter
// setters and Play never advance anything. During a transition the current state stays the
// source state; the target becomes current when the blend ends.
//
// Values a state's clip does not animate keep what they had.
class Animator : public Component {
public:
    // Play's normalised time when none is given: a state already playing keeps its time.
    static constexpr float NoTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    AnimatorController* Controller() const { return controller_.Get(); }
    // Starts over with the new controller (its clips lose the events added at run time).
    void SetController(AnimatorController* controller);

    bool IsInitialized() const;

    // Multiplies every advance; 0 freezes, a negative speed plays backwards.
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool UnscaledTime() const { return unscaledTime_; }
    void SetUnscaledTime(bool value) { unscaledTime_ = value; }

    // Parameters. An unknown name, a parameter of another type or an animator that is not
    // initialised logs a warning; getters then give 0 / false.
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Switches a layer (-1: the first layer that has the state) to a state at once, ending
    // any transition. The new state's pose and its events at the start time come with the
    // next advance.
    void Play(std::string_view state);
    void Play(std::string_view state, int layer, float normalizedTime = NoTime);
    // Advances by `deltaTime` seconds now; Update(0) evaluates the current pose and
    // transitions without moving time.
    using Component::Update;
    void Update(float deltaTime);
    // Binds the clips' curves again (after the hierarchy below changed).
    void Rebind();

    int LayerCount() const;
    std::string LayerName(int layer) const;
    int LayerIndex(std::string_view name) const;  // -1 when none
    bool HasState(int layer, std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    std::string CurrentStateName(int layer = 0) const;
    std::string CurrentStateTag(int layer = 0) const;

    // The controller's clips in its own order, as this animator plays them (with the events
    // added to them at run time).
    std::vector<AnimatorClip*> AnimationClips();
    AnimatorClip* FindClip(std::string_view name);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("controller", &Animator::controller_),
                               Field("speed", &Animator::speed_),
                               Field("unscaledTime", &Animator::unscaledTime_));
    }

private:
    AnimatorRuntime* Live() const;
    AnimatorRuntime* Require(std::string_view what) const;
    // The value of a parameter of that name and type, or nullptr (logged).
    AnimatorRuntime::Value* Parameter(std::string_view name, AnimatorParameterType type) const;
    void BuildClips() const;
    void BindAll() const;
    void Deinitialize() const;
    void FrameUpdate();

    Ref<AnimatorController> controller_;
    float speed_ = 1;
    bool unscaledTime_ = false;

    // Built lazily: the clips of the controller they were made for, and the playing state.
    mutable Ref<AnimatorController> clipsFor_;
    mutable std::vector<std::unique_ptr<AnimatorClip>> clips_;
    mutable std::unique_ptr<AnimatorRuntime> runtime_;
};

}  // namespace engine
