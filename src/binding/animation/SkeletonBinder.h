#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonAnimationState.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Subscription.h"

namespace binding {

// Writes a source flag into the validity flag of the skeleton animation on its object.
// Without one the error "<object>,not exist SkeletonAnimation" is logged; the binding is
// still made and the flag does nothing.
class SkeletonBinder : public Binder {
public:
    DECLARE_PROPERTIES(SkeletonBinder) { CORE_PROPERTY(Valid); }

    std::string path;

    bool Valid() const { return valid_; }
    void SetValid(bool value);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &SkeletonBinder::path));
    }

private:
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    bool valid_ = false;
};

// What a SpineAnimationBinder runs when the playing animation completes.
using SkeletonCompleteCallback = std::function<void(engine::TrackEntry&)>;

// Plays the source's animation name on the skeleton animation of its object and, when
// `completeCB` is set, attaches the source's completion callback to its animation state
// (a new callback replaces the old one, which runs no more).
class SpineAnimationBinder : public Binder {
public:
    DECLARE_PROPERTIES(SpineAnimationBinder) {
        CORE_PROPERTY(AnimationName);
        CORE_PROPERTY(Complete);
    }

    std::string animationName;
    std::string completeCB;

    const std::string& AnimationName() const { return name_; }
    void SetAnimationName(std::string name);
    const SkeletonCompleteCallback& Complete() const { return complete_; }
    void SetComplete(SkeletonCompleteCallback callback);

    void Start() override;
    void OnDestroy() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("animationName", &SpineAnimationBinder::animationName),
                               engine::Field("completeCB", &SpineAnimationBinder::completeCB));
    }

private:
    engine::Ref<engine::SkeletonAnimation> skeleton_;
    std::string name_;
    SkeletonCompleteCallback complete_;
    engine::Subscription completeSubscription_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::SkeletonBinder, "Vorrel.DataBinding.SkeletonBinder");
CORE_TYPE_NAME(binding::SpineAnimationBinder, "Vorrel.DataBinding.SpineAnimationBinder");
