#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace core {

// Starts and stops particle effects the way the match and the unlock sequence do. Every
// operation ignores a missing effect.
class ParticleHelper {
public:
    ParticleHelper() = delete;

    // Activates the effect's object, clears its particles (children included) when asked,
    // and plays it with its children.
    static void PlayFx(engine::ParticleSystem* fx, bool isClear);
    // The same with clearing, when the object carries a particle system.
    static void PlayFx(engine::GameObject* fxObj);
    // Deactivates the effect's object, clears it and stops it emitting (children included).
    static void StopFx(engine::ParticleSystem* fx);
    static void StopFx(engine::GameObject* fxObj);
};

}  // namespace core
