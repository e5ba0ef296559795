#include "engine/particles/ParticleValues.h"

#include "engine/system/Random.h"

namespace engine {

float ParticleRange::Pick() const {
    return min == max ? min : Random::Range(min, max);
}

Color ParticleColorRange::Pick() const {
    return min == max ? min : Color::Lerp(min, max, Random::Value());
}

void FieldValueReader<ParticleRange>::Read(ParticleRange& out, const nlohmann::json& j,
                                           FieldReader& reader) {
    if (j.is_number()) {
        out = ParticleRange(j.get<float>());
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        reader.Fail("expected a number or [min, max]");
    out = ParticleRange(j[0].get<float>(), j[1].get<float>());
}

void FieldValueReader<ParticleColorRange>::Read(ParticleColorRange& out, const nlohmann::json& j,
                                                FieldReader& reader) {
    if (j.is_array() && j.size() == 2 && j[0].is_array()) {
        Color a, b;
        {
            FieldReader::Scope scope(reader, "[0]");
            reader.ReadValue(a, j[0]);
        }
        {
            FieldReader::Scope scope(reader, "[1]");
            reader.ReadValue(b, j[1]);
        }
        out = ParticleColorRange(a, b);
        return;
    }
    Color c;
    reader.ReadValue(c, j);
    out = ParticleColorRange(c);
}

}  // namespace engine
