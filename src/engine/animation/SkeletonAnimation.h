#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/animation/SkeletonAnimationState.h"
#include "engine/animation/SkeletonData.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

// The skeletal-animation stand-in: plays named animations of its SkeletonData on tracks and
// reports their ends (AnimationState().Complete()); nothing is drawn. It is valid once it
// has skeleton data; while not valid it does not advance and refuses new animation names.
// It advances in Update by the scaled frame time x timeScale.
class SkeletonAnimation : public Component {
public:
    SkeletonData* Data() const { return skeletonData_.Get(); }
    void SetData(SkeletonData* data);

    SkeletonAnimationState& AnimationState() { return state_; }

    // The animation on track 0, or empty.
    const std::string& AnimationName() const;
    // Plays the animation on track 0 (looping by Loop()); the name already playing changes
    // nothing, an empty name clears track 0.
    void SetAnimationName(std::string_view name);

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    bool Valid() const { return valid_; }
    void SetValid(bool valid) { valid_ = valid; }

    void Awake() override;
    void Update() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("skeletonData", &SkeletonAnimation::skeletonData_),
                               Field("animationName", &SkeletonAnimation::animationName_),
                               Field("loop", &SkeletonAnimation::loop_),
                               Field("timeScale", &SkeletonAnimation::timeScale_));
    }

private:
    Ref<SkeletonData> skeletonData_;
    std::string animationName_;  // the animation started on wake
    bool loop_ = false;
    float timeScale_ = 1;
    bool valid_ = false;
    SkeletonAnimationState state_;
};

}  // namespace engine
