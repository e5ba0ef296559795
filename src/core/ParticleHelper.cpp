/*
 * The object overloads look up the particle system and pass it to the pointer overloads, whose
 * null check also covers an object that carries none; such an object keeps its active state.
 */
#include "core/ParticleHelper.h"

#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace core {

void ParticleHelper::PlayFx(engine::ParticleSystem* fx, bool isClear) {
    if (!fx)
        return;
    fx->GetGameObject().SetActive(true);
    // Without the clear, particles left from an earlier run stay alive beside the new ones.
    if (isClear)
        fx->Clear(true);
    fx->Play(true);
}

void ParticleHelper::PlayFx(engine::GameObject* fxObj) {
    if (fxObj)
        PlayFx(fxObj->GetComponent<engine::ParticleSystem>(), true);
}

void ParticleHelper::StopFx(engine::ParticleSystem* fx) {
    if (!fx)
        return;
    fx->GetGameObject().SetActive(false);
    fx->Clear(true);
    fx->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

void ParticleHelper::StopFx(engine::GameObject* fxObj) {
    if (fxObj)
        StopFx(fxObj->GetComponent<engine::ParticleSystem>());
}

}  // namespace core
