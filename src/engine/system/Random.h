#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The complete state of the global generator, for saving and restoring a sequence.
struct RandomState {
    uint32_t s0 = 0;
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    uint32_t s3 = 0;

    constexpr bool operator==(const RandomState&) const = default;
};

// The game's global random generator: Marsaglia's xorshift128, fast and statistically
// fine for gameplay, not for anything security related. Seeded from the clock at first
// use unless InitState is called. Main thread only: it is not synchronised.
class Random {
public:
    Random() = delete;

    // Restarts the sequence from a seed; the same seed always gives the same draws.
    static void InitState(uint32_t seed);
    static RandomState State();
    // Restores a state from State(). An all-zero state (which xorshift cannot leave) is
    // replaced by the state of InitState(0).
    static void SetState(const RandomState& state);

    // The next raw 32-bit draw.
    static uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform between min and max, both included; min > max is allowed (the result lies
    // between them either way).
    static float Range(float min, float max);
    // Uniform integer with min included and max excluded: [min, max). Returns min when
    // max == min. When max < min the roles mirror: the result is in (max, min], so min is
    // still a possible result and max never is.
    static int Range(int min, int max);

    // Uniform point inside (or on) the unit sphere / circle.
    static Vector3 InsideUnitSphere();
    static Vector2 InsideUnitCircle();
    // Uniform direction: a point on the unit sphere.
    static Vector3 OnUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion RotationUniform();
};

}  // namespace engine
