#include "engine/particles/ParticleComponents.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterParticleComponents() {
    static const bool registered = [] {
        using Self = void (ParticleSystem::*)();
        ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
            .Method("Play", static_cast<Self>(&ParticleSystem::Play))
            .Method("Stop", static_cast<Self>(&ParticleSystem::Stop))
            .Method("Clear", static_cast<Self>(&ParticleSystem::Clear))
            .Method("Pause", static_cast<Self>(&ParticleSystem::Pause));
        ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
        return true;
    }();
    (void)registered;
}

}  // namespace engine
