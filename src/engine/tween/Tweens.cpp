#include "engine/tween/Tweens.h"

#include "engine/object/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core, Object* target) {
    if (target) {
        core->target = Ref<Object>(target);
        core->hasTarget = true;
    }
    TweenRunner::Instance().Add(core);
    return Tween(std::move(core));
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return To<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
        duration);
}

Tween Tweens::LocalRotate(Transform& transform, const Vector3& eulerDegrees, float duration) {
    return LocalRotate(transform, Quaternion::Euler(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(Transform& transform, const Quaternion& to, float duration) {
    Transform* t = &transform;
    return To<Quaternion>(
        t, [t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, to,
        duration);
}

Tween Tweens::LocalScale(Transform& transform, const Vector3& to, float duration) {
    Transform* t = &transform;
    return To<Vector3>(
        t, [t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, duration);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    TweenRunner::Instance().Add(core);
    return Sequence(std::move(core));
}

int Tweens::Kill(const Object& target, bool complete) {
    auto* runner = TweenRunner::IfExists();
    if (!runner)
        return 0;
    // Completing may start or kill other tweens: work on a copy.
    const auto running = runner->Running();
    int killed = 0;
    for (const auto& tween : running) {
        if (tween->IsActive() && !tween->nested && tween->target.Get() == &target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::KillAll(bool complete) {
    auto* runner = TweenRunner::IfExists();
    if (!runner)
        return;
    const auto running = runner->Running();
    for (const auto& tween : running)
        if (!tween->nested)
            tween->Kill(complete);
}

int Tweens::ActiveCount() {
    auto* runner = TweenRunner::IfExists();
    if (!runner)
        return 0;
    int count = 0;
    for (const auto& tween : runner->Running())
        count += tween->IsActive() && !tween->nested ? 1 : 0;
    return count;
}

int Tweens::ActiveCount(const Object& target) {
    auto* runner = TweenRunner::IfExists();
    if (!runner)
        return 0;
    int count = 0;
    for (const auto& tween : runner->Running())
        count += tween->IsActive() && !tween->nested && tween->target.Get() == &target ? 1 : 0;
    return count;
}

}  // namespace engine
