/*
 * Shows or hides objects and changes a graphic's alpha.
 */
#include "binding/BindingUtility.h"
#include "core/ParticlePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace binding {

void BindingUtility::ShowOrHide(engine::GameObject& target, bool show) {
    if (target.ActiveSelf() == show)
        return;
    target.SetActive(show);
    if (!show)
        return;
    // Reached only when the object goes from hidden to shown, so a repeated call with show true
    // does not restart a running effect.
    if (auto* fx = target.GetComponent<engine::ParticleSystem>()) {
        core::ParticlePlayer::StopFx(fx);
        core::ParticlePlayer::PlayFx(fx);
    }
}

void BindingUtility::SetGraphicAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

}  // namespace binding
