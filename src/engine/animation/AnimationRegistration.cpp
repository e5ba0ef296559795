/*
 * Ties the animation code to the engine's name-keyed registries: components with the methods
 * callable on them by name, data asset types, and getter/setter pairs for transform values. The
 * registration function reaches the property helper through a one-time initialiser.
 */
#include "engine/animation/AnimationRegistration.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/assets/Assets.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {

void RegisterTransformProperties() {
    using P = AnimatedProperties;
    // Both names get the same three Transform accessors, six registrations in all. The lambdas
    // take a Transform for either name, so a change here affects both.
    for (const char* type : {"Transform", "RectTransform"}) {
        P::RegisterVector3<Transform>(
            type, "localPosition", [](Transform& t) { return t.LocalPosition(); },
            [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
        P::RegisterVector3<Transform>(
            type, "localEulerAngles", [](Transform& t) { return t.LocalEulerAngles(); },
            [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); });
        P::RegisterVector3<Transform>(
            type, "localScale", [](Transform& t) { return t.LocalScale(); },
            [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
    }
    // These two exist under the RectTransform name only, since their accessors need a
    // RectTransform.
    P::RegisterVector2<RectTransform>(
        "RectTransform", "anchoredPosition", [](RectTransform& t) { return t.AnchoredPosition(); },
        [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); });
    P::RegisterVector2<RectTransform>(
        "RectTransform", "sizeDelta", [](RectTransform& t) { return t.SizeDelta(); },
        [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); });
}

}  // namespace

void RegisterAnimationComponents() {
    // A function-local static is initialised once, even with concurrent callers, so later calls
    // skip the lambda and nothing is registered twice.
    static const bool registered = [] {
        // Play is overloaded, so its plain address would be ambiguous; the cast picks the overload
        // that takes only a state name.
        ComponentRegistry::Register<Animator>("Animator")
            .Method("SetTrigger", &Animator::SetTrigger)
            .Method("ResetTrigger", &Animator::ResetTrigger)
            .Method("Play", static_cast<void (Animator::*)(std::string_view)>(&Animator::Play));
        ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation")
            .Method("SetAnimationName", &SkeletonAnimation::SetAnimationName);
        Assets::RegisterDataType<AnimatorController>("AnimatorController");
        Assets::RegisterDataType<AnimationClip>("AnimationClip");
        Assets::RegisterDataType<SkeletonData>("SkeletonData");
        RegisterTransformProperties();
        return true;
    }();
    (void)registered;
}

}  // namespace engine
