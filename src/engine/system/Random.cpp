#include "engine/system/Random.h"

#include <chrono>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// SplitMix64 step: spreads a seed over the state words so nearby seeds give unrelated
// sequences.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomState StateFromSeed(uint64_t seed) {
    RandomState s;
    do {
        const uint64_t a = SplitMix64(seed);
        const uint64_t b = SplitMix64(seed);
        s = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
             static_cast<uint32_t>(b >> 32)};
    } while (s == RandomState{});
    return s;
}

RandomState& Global() {
    static RandomState state = [] {
        const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
        const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
        return StateFromSeed(static_cast<uint64_t>(wall) ^ (static_cast<uint64_t>(mono) << 17));
    }();
    return state;
}

// Uniform in [0, span) without modulo bias; span > 0.
uint32_t Below(uint64_t span) {
    constexpr uint64_t kCount = 1ull << 32;
    const uint64_t accepted = kCount - kCount % span;
    uint64_t draw;
    do {
        draw = Random::NextUInt();
    } while (draw >= accepted);
    return static_cast<uint32_t>(draw % span);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Global() = StateFromSeed(seed);
}

RandomState Random::State() {
    return Global();
}

void Random::SetState(const RandomState& state) {
    Global() = state == RandomState{} ? StateFromSeed(0) : state;
}

uint32_t Random::NextUInt() {
    RandomState& s = Global();
    const uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::Value() {
    // 23 bits over 2^23 - 1 reaches 0 and 1 exactly (the division rounds correctly).
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const double t = Value();
    const float result = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

int Random::Range(int min, int max) {
    if (max == min) {
        return min;
    }
    if (max > min) {
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(static_cast<int64_t>(min) + Below(span));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - Below(span));
}

Vector3 Random::InsideUnitSphere() {
    // Rejection from the enclosing cube: about two draws of three numbers on average.
    while (true) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float longitude = Range(0.0f, 2.0f * Mathf::PI);
    const float ring = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {ring * Mathf::Cos(longitude), ring * Mathf::Sin(longitude), z};
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: three uniform numbers map to a uniform unit quaternion.
    const float u1 = Value();
    const float a = 2.0f * Mathf::PI * Value();
    const float b = 2.0f * Mathf::PI * Value();
    const float lo = Mathf::Sqrt(1.0f - u1);
    const float hi = Mathf::Sqrt(u1);
    return Quaternion(lo * Mathf::Sin(a), lo * Mathf::Cos(a), hi * Mathf::Sin(b),
                      hi * Mathf::Cos(b))
        .Normalized();
}

}  // namespace engine
