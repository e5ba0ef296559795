#pragma once

#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/particles/ParticleModules.h"

namespace engine {

// A small CPU particle emitter. While playing it emits particles over each cycle of
// `main.duration` seconds (emission.rateOverTime per second plus bursts), each with a start
// lifetime, speed, size and colour, from its shape; particles move, fall with gravity and
// die of age. It advances on scaled time (or unscaled with main.useUnscaledTime) after
// Update, while its object is active and it is enabled; a ParticleSystemRenderer on the same
// object (added on Awake when missing) draws the particles. Random start values come from
// the engine's Random, so a seeded run repeats exactly.
//
// States: playing (IsPlaying), emitting (IsEmitting: playing and still in its cycles),
// paused (IsPaused: nothing moves; neither playing nor emitting until Play resumes it). A system
// without loop stops emitting at the end of its duration and stops playing once its last particle
// died. Stop with StopEmitting lets the particles emitted so far live on; StopEmittingAndClear
// removes them. Play on a stopped system starts a new cycle from time 0 and keeps living particles;
// on a paused one it resumes. The "withChildren" forms act on every particle system of the object's
// subtree (inactive ones included), this one first.
//
// With main.playOnAwake the system plays whenever its object becomes active (or it is
// enabled); being deactivated or disabled stops and clears it.
class ParticleSystem : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true); }
    void Stop(bool withChildren,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    void Pause() { Pause(true); }
    void Pause(bool withChildren);
    // Moves the system on by `seconds` at once and leaves it paused (Play resumes it). With
    // restart it first starts over from time 0 without particles.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return playing_ && emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    // Whether it is playing or still has particles (with its children: any of them).
    bool IsAlive(bool withChildren = true) const;

    // Seconds into the current cycle.
    float Time() const { return time_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // The particles in the simulation space (see main.simulationSpace).
    const std::vector<Particle>& Particles() const { return particles_; }
    // Where each particle is in the world, in particle order.
    std::vector<Vector3> ParticleWorldPositions() const;

    // Advances by `seconds` as a frame does (used by the frame hook and by Simulate).
    void Advance(float seconds);

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("main", &ParticleSystem::main),
                               Field("emission", &ParticleSystem::emission),
                               Field("shape", &ParticleSystem::shape),
                               Field("colorOverLifetime", &ParticleSystem::colorOverLifetime),
                               Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime));
    }

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlayOne();
    void Age(float seconds);
    // Emits over [time_, time_ + seconds) of the cycle; `stepEnd` is how far the end of that
    // stretch lies before the end of the whole advance, so each particle gets its exact age.
    void EmitOver(float seconds, float stepEnd);
    void Spawn(float age);
    void ApplyOverLifetime(Particle& p) const;
    void FrameStep();

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateRemainder_ = 0;  // the part of the next particle already due
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
