/*
 * Plays and stops effects either directly, by switching the object and driving its particle
 * system, or through its ParticleSmoothStop. The play calls first send "Init" if the object is
 * already active. The smooth calls leave activation and clearing to that component.
 */
#include "core/ParticlePlayer.h"

#include "core/ParticleSmoothStop.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/system/Log.h"

namespace core {

namespace {

void SendInitWhenActive(engine::GameObject& fx) {
    if (fx.ActiveInHierarchy())
        fx.SendMessage("Init", {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Logs the error itself and returns null, so callers only need to skip their call.
ParticleSmoothStop* SmoothStopOf(engine::ParticleSystem& fx) {
    auto* smooth = fx.GetComponent<ParticleSmoothStop>();
    if (!smooth)
        engine::Log::Error("ParticleSmoothStop missing on " + fx.GetGameObject().Name(), &fx);
    return smooth;
}

}  // namespace

void ParticlePlayer::PlayFx(engine::ParticleSystem* fx) {
    if (!fx)
        return;
    // Must precede SetActive: afterwards a first start would look like a restart and get "Init"
    // too.
    SendInitWhenActive(fx->GetGameObject());
    fx->GetGameObject().SetActive(true);
    fx->Clear(true);
    fx->Play(true);
}

void ParticlePlayer::StopFx(engine::ParticleSystem* fx) {
    if (!fx)
        return;
    fx->Stop(true);
    fx->Clear(true);
    fx->GetGameObject().SetActive(false);
}

void ParticlePlayer::PlayFx(engine::GameObject* fx) {
    if (!fx)
        return;
    SendInitWhenActive(*fx);
    fx->SetActive(true);
    if (auto* system = fx->GetComponent<engine::ParticleSystem>())
        system->Play(true);
}

void ParticlePlayer::StopFx(engine::GameObject* fx) {
    if (!fx)
        return;
    if (auto* system = fx->GetComponent<engine::ParticleSystem>()) {
        system->Stop(true);
        system->Clear(true);
    }
    // Outside the if, so an object without a particle system is still switched off.
    fx->SetActive(false);
}

void ParticlePlayer::PlaySmoothFx(engine::ParticleSystem* fx) {
    if (!fx)
        return;
    // Sent before the lookup, so an active object gets "Init" even when ParticleSmoothStop turns
    // out to be missing.
    SendInitWhenActive(fx->GetGameObject());
    if (auto* smooth = SmoothStopOf(*fx))
        smooth->Play();
}

void ParticlePlayer::StopSmoothFx(engine::ParticleSystem* fx) {
    if (!fx)
        return;
    if (auto* smooth = SmoothStopOf(*fx))
        smooth->Stop();
}

}  // namespace core
