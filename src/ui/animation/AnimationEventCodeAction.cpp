/*
 * Resolves the target on each call and sends it the message; while the target is unset, each call
 * logs an error instead.
 */
#include "ui/animation/AnimationEventCodeAction.h"

#include "ui/RequiredReference.h"

namespace ui {

void AnimationEventCodeAction::AnimationCodeFunction(const std::string& key) {
    if (engine::GameObject* target = Required(codeObject, *this, "codeObject"))
        target->SendMessage(key, {}, engine::SendMessageOptions::RequireReceiver);
}

}  // namespace ui
