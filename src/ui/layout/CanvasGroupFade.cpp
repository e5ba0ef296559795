/*
 * Drives a canvas group's alpha from a curve, with enableFade_ deciding whether Update does any
 * work. Enabling restarts the fade, and the subclasses supply the name for the error log and the
 * step at the end.
 */
#include "ui/layout/CanvasGroupFade.h"

#include "engine/object/GameObject.h"
#include "ui/RequiredReference.h"

namespace ui {

void CanvasGroupFade::Awake() {
    timer_ = core::Timer(duration);
}

void CanvasGroupFade::OnEnable() {
    StartFade();
}

void CanvasGroupFade::StartFade() {
    if (!canvasGroup) {
        LogMissingReference(*this, FadeTypeName(), "canvasGroup");
        enableFade_ = false;
        return;
    }
    enableFade_ = true;
    timer_.Reset();
    canvasGroup->SetAlpha(0);
}

void CanvasGroupFade::Update() {
    if (!enableFade_)
        return;
    if (!canvasGroup) {  // the group went away mid-fade
        enableFade_ = false;
        return;
    }
    timer_.Update();
    canvasGroup->SetAlpha(curve.Evaluate(timer_.NormalizedTime()));
    // The flag is cleared before the hook runs, so a fade restarted from OnFadeEnd would stay
    // switched on.
    if (timer_.IsEnd()) {
        enableFade_ = false;
        OnFadeEnd();
    }
}

std::string_view CanvasGroupFadeIn::FadeTypeName() const {
    return core::TypeName<CanvasGroupFadeIn>();
}

std::string_view CanvasGroupFadeOut::FadeTypeName() const {
    return core::TypeName<CanvasGroupFadeOut>();
}

void CanvasGroupFadeOut::OnFadeEnd() {
    GetGameObject().SetActive(false);
}

}  // namespace ui
