#include "ui/effects/ParticleRealTimeEmiter.h"

#include "engine/time/Time.h"

namespace ui {

void ParticleRealTimeEmiter::Update() {
    // Simulate leaves the system paused, so the scaled frame step adds nothing on top.
    if (engine::ParticleSystem* system = missing_.Required(fx, *this, "fx"))
        system->Simulate(engine::Time::UnscaledDeltaTime(), true, false);
}

}  // namespace ui
