#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleValues.h"

namespace engine {

// Where particles live once emitted: moving with the system's object, or left in the world.
enum class ParticleSimulationSpace { Local, World };
ENGINE_ENUM(ParticleSimulationSpace, Local, World)

// Where particles start and which way they fly (in the system's space; forward is +z).
enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Box, Circle };
ENGINE_ENUM(ParticleShapeType, Point, Sphere, Hemisphere, Cone, Box, Circle)

// What Stop does to particles already emitted.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
ENGINE_ENUM(ParticleStopBehavior, StopEmitting, StopEmittingAndClear)

// The system as a whole and each particle's start values.
struct ParticleMainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    ParticleColorRange startColor;
    float gravityModifier = 0;  // times 9.81 m/s² down
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    bool useUnscaledTime = false;

    static constexpr auto DeclaredFields() {
        using M = ParticleMainModule;
        return std::make_tuple(
            Field("duration", &M::duration), Field("loop", &M::loop),
            Field("startLifetime", &M::startLifetime), Field("startSpeed", &M::startSpeed),
            Field("startSize", &M::startSize), Field("startColor", &M::startColor),
            Field("gravityModifier", &M::gravityModifier),
            Field("simulationSpace", &M::simulationSpace), Field("playOnAwake", &M::playOnAwake),
            Field("maxParticles", &M::maxParticles), Field("useUnscaledTime", &M::useUnscaledTime));
    }
};

// `count` particles at `time` seconds into the cycle, repeated `cycles` times (0: through
// the whole cycle) every `interval` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    int cycles = 1;
    float interval = 0.01f;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("time", &ParticleBurst::time), Field("count", &ParticleBurst::count),
            Field("cycles", &ParticleBurst::cycles), Field("interval", &ParticleBurst::interval));
    }
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("enabled", &ParticleEmissionModule::enabled),
                               Field("rateOverTime", &ParticleEmissionModule::rateOverTime),
                               Field("bursts", &ParticleEmissionModule::bursts));
    }
};

struct ParticleShapeModule {
    bool enabled = true;  // off: every particle starts at the centre flying forward
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;  // cone opening, degrees
    Vector3 boxSize{1, 1, 1};

    static constexpr auto DeclaredFields() {
        using M = ParticleShapeModule;
        return std::make_tuple(Field("enabled", &M::enabled), Field("shapeType", &M::shapeType),
                               Field("radius", &M::radius), Field("angle", &M::angle),
                               Field("boxSize", &M::boxSize));
    }
};

// Colour and size multipliers going linearly from start to end over each particle's life.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color::White();

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("enabled", &ParticleColorOverLifetime::enabled),
                               Field("start", &ParticleColorOverLifetime::start),
                               Field("end", &ParticleColorOverLifetime::end));
    }
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    float start = 1;
    float end = 1;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("enabled", &ParticleSizeOverLifetime::enabled),
                               Field("start", &ParticleSizeOverLifetime::start),
                               Field("end", &ParticleSizeOverLifetime::end));
    }
};

// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::White();
    Color color = Color::White();
    float startSize = 1;
    float size = 1;
    float lifetime = 1;  // seconds it lives
    float age = 0;       // seconds it has lived
};

}  // namespace engine
