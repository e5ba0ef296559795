/*
 * Passes enable, direction and per-frame calls on to the bend controller and the animator, testing
 * each reference before use. The controller that woke last is the one recorded for Instance(), and
 * the debug component repeats the same calls through its own reference.
 */
#include "ui/render/RenderController.h"

#include "platform/SceneInstance.h"

namespace ui {

RenderController* RenderController::Instance() {
    return platform::FindRecordedInstance(instance, "Can not find RenderController instance");
}

void RenderController::Awake() {
    instance = engine::Ref<RenderController>(this);
}

void RenderController::OnDestroy() {
    // Another controller may have taken the record since this one woke, so it is cleared only by
    // its holder; destroying the older one leaves the newer one recorded.
    if (instance.Get() == this)
        instance.Reset();
}

void RenderController::SetEnable(bool enable) {
    if (!missing_.Check(static_cast<bool>(bendController), *this, "bendController"))
        return;
    if (enable)
        bendController->EnableBend();
    else
        bendController->DisableBend();
}

void RenderController::SetBendDirection(BendDirection direction) {
    if (!missing_.Check(static_cast<bool>(bendAnimator), *this, "bendAnimator"))
        return;
    // Up, Down and Center share the value 0, so the animator cannot tell them apart by this
    // integer.
    const int horizontal = direction == BendDirection::Left    ? -1
                           : direction == BendDirection::Right ? 1
                                                               : 0;
    bendAnimator->SetInteger("Horizontal", horizontal);
}

void RenderController::UpdateShader() {
    if (missing_.Check(static_cast<bool>(bendController), *this, "bendController"))
        bendController->UpdateShader();
}

void DebugRenderController::OnEnable() {
    if (controller)
        controller->SetEnable(true);
}

void DebugRenderController::OnDisable() {
    if (controller)
        controller->SetEnable(false);
}

void DebugRenderController::Update() {
    if (controller)
        controller->UpdateShader();
}

}  // namespace ui
