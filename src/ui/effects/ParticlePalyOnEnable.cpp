/*
 * Passes enabling and disabling on to core::ParticlePlayer with the ParticleSystem that Start
 * looks up once, logging an error when the object has none.
 */
#include "ui/effects/ParticlePalyOnEnable.h"

#include "core/ParticlePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace ui {

void ParticlePalyOnEnable::Start() {
    fx_ = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (!fx_)
        engine::Log::Error(
            "ParticlePalyOnEnable needs a ParticleSystem on " + GetGameObject().Name(), this);
}

void ParticlePalyOnEnable::OnEnable() {
    core::ParticlePlayer::PlayFx(fx_.Get());
}

void ParticlePalyOnEnable::OnDisable() {
    core::ParticlePlayer::StopFx(fx_.Get());
}

}  // namespace ui
