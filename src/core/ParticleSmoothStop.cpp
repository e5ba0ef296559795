/*
 * Starts a particle effect at once or after a delay, and ends it in two steps: emission stops
 * first, then a routine switches the object off. Play and Stop both drop a pending switch-off.
 */
#include "core/ParticleSmoothStop.h"

#include "engine/object/GameObject.h"

namespace core {

void ParticleSmoothStop::Play() {
    if (enableDelay) {
        StopAllRoutines();
        Invoke("DelayPlay", delayTime);
        return;
    }
    DelayPlay();
    StopAllRoutines();  // cancels the deactivation of an earlier Stop
}

void ParticleSmoothStop::DelayPlay() {
    GetGameObject().SetActive(true);
    if (fx) {
        fx->Clear(true);
        fx->Play(true);
    }
}

void ParticleSmoothStop::Stop() {
    if (!GetGameObject().ActiveInHierarchy())
        return;
    // Without this, a second Stop during the fade would leave the first countdown running.
    StopAllRoutines();
    if (fx)
        fx->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    StartRoutine(ScheduleTask());
}

engine::Routine ParticleSmoothStop::ScheduleTask() {
    co_await engine::WaitSeconds{scheduleTime};
    GetGameObject().SetActive(false);
}

}  // namespace core
