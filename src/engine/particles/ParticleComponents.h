#pragma once

namespace engine {

// Registers "ParticleSystem" (with the methods Play, Stop, Clear and Pause, each acting on
// the children too) and "ParticleSystemRenderer". Safe to call more than once.
void RegisterParticleComponents();

}  // namespace engine
