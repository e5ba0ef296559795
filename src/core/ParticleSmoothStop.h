#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"

namespace core {

// Sits on an effect's object: Play starts the effect (at once, or `delayTime` seconds
// later with `enableDelay`); Stop lets the emitted particles fade out for `scheduleTime`
// seconds and then deactivates the object. A delayed start is a scheduled call: Stop does
// not cancel it, and the effect comes back when it is due. Registered as
// "ParticleSmoothStop".
class ParticleSmoothStop : public engine::Component {
public:
    float scheduleTime = 0;
    engine::Ref<engine::ParticleSystem> fx;
    bool enableDelay = false;
    float delayTime = 0;

    void Play();
    void DelayPlay();
    void Stop();

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("scheduleTime", &ParticleSmoothStop::scheduleTime),
                               engine::Field("fx", &ParticleSmoothStop::fx),
                               engine::Field("enableDelay", &ParticleSmoothStop::enableDelay),
                               engine::Field("delayTime", &ParticleSmoothStop::delayTime));
    }

private:
    engine::Routine ScheduleTask();
};

}  // namespace core

CORE_TYPE_NAME(core::ParticleSmoothStop, "ParticleSmoothStop");
