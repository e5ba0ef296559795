#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Random.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float Gravity = 9.81f;
constexpr float ShortestCycle = 0.05f;
constexpr float ShortestBurstInterval = 0.001f;

struct Emission {
    Vector3 position;
    Vector3 direction;
};

Emission SampleShape(const ParticleShapeModule& shape) {
    if (!shape.enabled)
        return {Vector3::Zero(), Vector3::Forward()};
    switch (shape.shapeType) {
        case ParticleShapeType::Point:
            return {Vector3::Zero(), Vector3::Forward()};
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            Vector3 p = Random::InsideUnitSphere();
            if (shape.shapeType == ParticleShapeType::Hemisphere)
                p.z = std::abs(p.z);
            Vector3 d = p.Normalized();
            if (d == Vector3::Zero())
                d = Vector3::Forward();
            return {p * shape.radius, d};
        }
        case ParticleShapeType::Cone: {
            const Vector2 c = Random::InsideUnitCircle();
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            return {Vector3(c.x, c.y, 0) * shape.radius,
                    Vector3(c.x * spread, c.y * spread, 1).Normalized()};
        }
        case ParticleShapeType::Box: {
            const Vector3 p(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                            Random::Range(-0.5f, 0.5f));
            return {Vector3::Scale(p, shape.boxSize), Vector3::Forward()};
        }
        case ParticleShapeType::Circle: {
            const Vector2 c = Random::InsideUnitCircle();
            Vector3 d = Vector3(c.x, c.y, 0).Normalized();
            if (d == Vector3::Zero())
                d = Vector3::Right();
            return {Vector3(c.x, c.y, 0) * shape.radius, d};
        }
    }
    return {Vector3::Zero(), Vector3::Forward()};
}

}  // namespace

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>())
        GetGameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    Own(Engine::Get().AfterUpdate().Subscribe([this] { FrameStep(); }), ReleaseOn::Disable);
    if (main.playOnAwake)
        PlayOne();
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
    time_ = 0;
    rateRemainder_ = 0;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren)
        return {this};
    return GetGameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::PlayOne() {
    paused_ = false;
    if (playing_)
        return;
    playing_ = emitting_ = true;
    time_ = 0;
    rateRemainder_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->PlayOne();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->playing_ = system->emitting_ = system->paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            system->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->paused_ = true;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (restart) {
            system->particles_.clear();
            system->playing_ = false;
        }
        system->PlayOne();
        system->Advance(seconds);
        system->paused_ = true;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(0);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s.playing_ || !s.particles_.empty(); };
    if (!withChildren)
        return alive(*this);
    for (const ParticleSystem* system :
         GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*system))
            return true;
    return false;
}

std::vector<Vector3> ParticleSystem::ParticleWorldPositions() const {
    std::vector<Vector3> out;
    out.reserve(particles_.size());
    const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? GetTransform().LocalToWorldMatrix() : Matrix4x4();
    for (const Particle& p : particles_)
        out.push_back(local ? toWorld.MultiplyPoint3x4(p.position) : p.position);
    return out;
}

void ParticleSystem::FrameStep() {
    if (paused_)
        return;
    Advance(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    Age(seconds);
    if (playing_ && emitting_) {
        const float duration = std::max(main.duration, ShortestCycle);
        float remaining = seconds;
        // Cycle by cycle, so bursts and the loop's restart fall where they belong.
        while (remaining > 0 && emitting_) {
            const float toCycleEnd = std::max(0.0f, duration - time_);
            if (remaining < toCycleEnd) {
                EmitOver(remaining, 0);
                time_ += remaining;
                break;
            }
            remaining -= toCycleEnd;
            EmitOver(toCycleEnd, remaining);
            if (main.loop) {
                time_ = 0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // A finished single run plays on until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Age(float seconds) {
    Vector3 gravity(0, -Gravity * main.gravityModifier, 0);
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    std::erase_if(particles_, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= p.lifetime)
            return true;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ApplyOverLifetime(p);
        return false;
    });
}

void ParticleSystem::EmitOver(float seconds, float stepEnd) {
    if (!emission.enabled || seconds <= 0)
        return;
    const float t0 = time_;
    for (const ParticleBurst& burst : emission.bursts) {
        const float interval = std::max(burst.interval, ShortestBurstInterval);
        int cycle =
            burst.time >= t0 ? 0 : static_cast<int>(std::ceil((t0 - burst.time) / interval));
        for (; burst.cycles <= 0 || cycle < burst.cycles; ++cycle) {
            const float at = burst.time + static_cast<float>(cycle) * interval;
            if (at >= t0 + seconds)
                break;
            if (at < t0)
                continue;
            for (int i = 0; i < burst.count; ++i)
                Spawn(t0 + seconds - at + stepEnd);
        }
    }
    if (emission.rateOverTime > 0) {
        const float rate = emission.rateOverTime;
        const float due = rateRemainder_ + rate * seconds;
        const int count = static_cast<int>(std::floor(due));
        for (int k = 0; k < count; ++k) {
            const float offset = (static_cast<float>(k) + 1.0f - rateRemainder_) / rate;
            Spawn(std::max(0.0f, seconds - offset) + stepEnd);
        }
        rateRemainder_ = due - static_cast<float>(count);
    }
}

void ParticleSystem::Spawn(float age) {
    if (static_cast<int>(particles_.size()) >= main.maxParticles)
        return;
    Particle p;
    p.lifetime = std::max(main.startLifetime.Pick(), 1e-4f);
    const float speed = main.startSpeed.Pick();
    p.startSize = p.size = main.startSize.Pick();
    p.startColor = p.color = main.startColor.Pick();
    Emission e = SampleShape(shape);
    if (age >= p.lifetime)
        return;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        e.position = GetTransform().TransformPoint(e.position);
        e.direction = GetTransform().TransformDirection(e.direction);
    }
    p.position = e.position;
    p.velocity = e.direction * speed;
    p.age = 0;
    if (age > 0) {
        Vector3 gravity(0, -Gravity * main.gravityModifier, 0);
        if (main.simulationSpace == ParticleSimulationSpace::Local)
            gravity = GetTransform().InverseTransformDirection(gravity);
        p.velocity += gravity * age;
        p.position += p.velocity * age;
        p.age = age;
    }
    ApplyOverLifetime(p);
    particles_.push_back(p);
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, t)
                  : p.startColor;
    p.size = sizeOverLifetime.enabled
                 ? p.startSize * Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, t)
                 : p.startSize;
}

}  // namespace engine
