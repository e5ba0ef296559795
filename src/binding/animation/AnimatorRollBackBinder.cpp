/*
 * Start saves the animator's speed before it binds the flag, because SetRollBack derives both
 * directions from that saved value.
 */
#include "binding/animation/AnimatorRollBackBinder.h"

namespace binding {

void AnimatorRollBackBinder::Start() {
    animator_ = engine::Ref<engine::Animator>(
        RequireComponent<engine::Animator>("Require Animator Component"));
    if (!animator_)
        return;
    defaultSpeed_ = animator_->Speed();
    MakeBinding(path, this, "RollBack");
    AddBindingsToContext();
}

void AnimatorRollBackBinder::SetRollBack(bool value) {
    rollBack_ = value;
    // Negating the saved speed, not the current one, means a repeated true does not flip it back:
    // 1.5 gives -1.5 each time.
    if (animator_)
        animator_->SetSpeed(value ? -defaultSpeed_ : defaultSpeed_);
}

}  // namespace binding
