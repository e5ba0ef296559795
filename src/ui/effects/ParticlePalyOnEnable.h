#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace ui {

// Plays the particle system of its own object while enabled and stops it when disabled.
// The system is found on the first frame, so the first enabling, which comes before it,
// plays nothing; the effect plays from the second enabling on. Registered as
// "ParticlePalyOnEnable".
class ParticlePalyOnEnable : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::ParticleSystem* Fx() const { return fx_.Get(); }

private:
    engine::Ref<engine::ParticleSystem> fx_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ParticlePalyOnEnable, "ParticlePalyOnEnable");
