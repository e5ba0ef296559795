/*
 * Ties a component's declared fields to a SkeletonAnimationState: Awake hands over the data and
 * starts the configured animation, Update passes on scaled frame time, and the name accessors work
 * on track 0 only.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/system/Log.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonAnimation::SetData(SkeletonData* data) {
    skeletonData_ = Ref<SkeletonData>(data);
    // Cleared before the new data goes in, so End callbacks raised here still find the old data in
    // state_.
    state_.ClearTracks();
    state_.SetData(data);
    valid_ = data != nullptr;
}

void SkeletonAnimation::Awake() {
    state_.SetData(skeletonData_.Get());
    valid_ = skeletonData_.Get() != nullptr;
    if (valid_ && !animationName_.empty())
        state_.SetAnimation(0, animationName_, loop_);
}

const std::string& SkeletonAnimation::AnimationName() const {
    static const std::string none;
    const TrackEntry* entry = state_.GetCurrent(0);
    return entry ? entry->AnimationName() : none;
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    if (!valid_) {
        Log::Warning("SkeletonAnimation on \"" + GetGameObject().Name() +
                         "\" is not valid; animation \"" + std::string(name) + "\" not played",
                     this);
        return;
    }
    // A finished non-looping animation stays current on its track, so giving its name again does
    // not restart it.
    if (name == AnimationName())
        return;
    if (name.empty())
        state_.ClearTrack(0);
    else
        state_.SetAnimation(0, name, loop_);
}

void SkeletonAnimation::Update() {
    if (valid_)
        state_.Update(Time::DeltaTime() * timeScale_);
}

}  // namespace engine
