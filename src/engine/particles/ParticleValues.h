#pragma once

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/scene/FieldReader.h"

namespace engine {

// A value drawn anew for every particle, uniformly between min and max (a constant when
// they are equal). In files: a number, or [min, max].
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float low, float high) : min(low), max(high) {}

    // Uses the engine's Random only when there is a choice.
    float Pick() const;
};

// A colour drawn for every particle between two colours. In files: a colour, or
// [colour, colour].
struct ParticleColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(const Color& c) : min(c), max(c) {}
    constexpr ParticleColorRange(const Color& a, const Color& b) : min(a), max(b) {}

    Color Pick() const;
};

template <>
struct FieldValueReader<ParticleRange> {
    static void Read(ParticleRange& out, const nlohmann::json& j, FieldReader& reader);
};

template <>
struct FieldValueReader<ParticleColorRange> {
    static void Read(ParticleColorRange& out, const nlohmann::json& j, FieldReader& reader);
};

}  // namespace engine
