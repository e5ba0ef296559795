#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace core {

// Plays and stops effects for the binders and the animation-event components. Restarting
// an effect whose object is already active first sends that object the message "Init"
// (no receiver required), so the effect's own components can reset themselves. Every
// operation ignores a missing effect.
class ParticlePlayer {
public:
    ParticlePlayer() = delete;

    // ("Init" when active), activate the object, clear, play with children.
    static void PlayFx(engine::ParticleSystem* fx);
    // Stop, clear, deactivate the object.
    static void StopFx(engine::ParticleSystem* fx);
    // ("Init" when active), activate; play its particle system, if any, without clearing.
    static void PlayFx(engine::GameObject* fx);
    // Stop and clear its particle system, if any; deactivate the object.
    static void StopFx(engine::GameObject* fx);
    // Through the effect's ParticleSmoothStop; without one the error "ParticleSmoothStop
    // missing on <object>" is logged and nothing happens.
    static void PlaySmoothFx(engine::ParticleSystem* fx);
    static void StopSmoothFx(engine::ParticleSystem* fx);
};

}  // namespace core
