/*
 * Plays or stops a particle system through the particle helpers, either its own from OnEnable or
 * one passed to the static calls. The object overload only looks up the component; the pointer
 * overload ignores a missing one.
 */
#include "core/ParticleSystemPlayHelper.h"

#include "core/ParticleHelper.h"
#include "core/ParticlePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace core {

engine::ParticleSystem* ParticleSystemPlayHelper::Fx() {
    // While the reference is empty, each call searches again.
    if (!fx_)
        fx_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    return fx_.Get();
}

void ParticleSystemPlayHelper::OnEnable() {
    if (playTrigger == PlayTrigger::Enable)
        PlayFx(Fx(), true);
}

void ParticleSystemPlayHelper::PlayFx(engine::ParticleSystem* fx, bool play) {
    if (!fx)
        return;
    if (play)
        ParticleHelper::PlayFx(fx, true);
    else
        ParticlePlayer::StopFx(fx);
}

void ParticleSystemPlayHelper::PlayFx(engine::GameObject* fx, bool play) {
    if (fx)
        PlayFx(fx->GetComponent<engine::ParticleSystem>(), play);
}

}  // namespace core
