#pragma once

#include <functional>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

class Object;
class Transform;

// Makes tweens. Every tween starts playing on the next frame with the default ease
// (Ease::Default, out-quad), one play, scaled time; change that through the returned handle.
//
//   Tweens::LocalMove(transform, {0, 2, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(4,
//   LoopType::Yoyo); Tweens::To(this, [this] { return shown; }, [this](int v) { SetShown(v); },
//   100, 1.5f);
class Tweens {
public:
    // From the getter's value when the tween begins to `to`. The target (may be nullptr)
    // owns the tween: the getter and setter are never called once it is destroyed.
    // T is float, int, int64_t, Color, Vector2, Vector3 or Quaternion.
    template <TweenValue T>
    static Tween To(Object* target, std::function<std::type_identity_t<T>()> getter,
                    std::function<void(std::type_identity_t<T>)> setter, T to, float duration);
    // From `from` to `to`, ignoring what the value is when the tween begins.
    template <TweenValue T>
    static Tween FromTo(Object* target, T from, std::type_identity_t<T> to, float duration,
                        std::function<void(std::type_identity_t<T>)> setter);

    // Transform tweens, owned by the transform (so they end with its object).
    static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    // Turns the shortest way to the rotation of these Euler angles (degrees).
    static Tween LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
    static Tween LocalScale(Transform& transform, const Vector3& to, float duration);

    static Sequence NewSequence();

    // Kills the tweens owned by `target` (not those inside sequences); returns how many.
    static int Kill(const Object& target, bool complete = false);
    // Kills every tween of the current engine.
    static void KillAll(bool complete = false);
    // Tweens playing on their own, and those owned by `target`.
    static int ActiveCount();
    static int ActiveCount(const Object& target);

private:
    static Tween Start(std::shared_ptr<detail::TweenCore> core, Object* target);
};

template <TweenValue T>
Tween Tweens::To(Object* target, std::function<std::type_identity_t<T>()> getter,
                 std::function<void(std::type_identity_t<T>)> setter, T to, float duration) {
    return Start(std::make_shared<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter),
                                                             to, duration),
                 target);
}

template <TweenValue T>
Tween Tweens::FromTo(Object* target, T from, std::type_identity_t<T> to, float duration,
                     std::function<void(std::type_identity_t<T>)> setter) {
    auto core =
        std::make_shared<detail::ValueTweenCore<T>>(nullptr, std::move(setter), to, duration);
    core->SetFrom(from);
    return Start(std::move(core), target);
}

}  // namespace engine
