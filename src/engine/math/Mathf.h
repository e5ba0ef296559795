#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers used across the engine. Angles are in degrees unless a function name says
// otherwise (Sin, Cos, Atan2... work in radians, as in <cmath>).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal): "strictly greater than zero".
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- Basic arithmetic -------------------------------------------------------------
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // --- Interpolation ----------------------------------------------------------------
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Hermite ease-in/ease-out between from and to.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
    // Moves current towards target by at most maxDelta, never overshooting.
    // A negative maxDelta moves away from target.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float delta = target - current;
        if (Abs(delta) <= maxDelta) {
            return target;
        }
        return current + Sign(delta) * maxDelta;
    }

    // --- Wrapping and angles ------------------------------------------------------------
    // Wraps t into [0, length). A length of zero or less gives 0.
    static float Repeat(float t, float length) {
        if (!(length > 0.0f)) {
            return 0.0f;
        }
        const float r = t - std::floor(t / length) * length;
        // Float rounding can land exactly on length (e.g. tiny negative t).
        return (r >= length || r < 0.0f) ? 0.0f : r;
    }
    // Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }
    // Lerp that takes the short way round the circle; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // MoveTowards for angles: takes the short way and stops exactly on target.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }

    // True when a and b are equal up to float precision (relative 1e-6, absolute ~1e-44).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Critically damped spring towards target. `velocity` carries state between calls;
    // smoothTime is roughly the time to reach the target. A deltaTime of zero or less
    // returns current unchanged.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // --- Rounding (saturating: NaN gives 0, out-of-range values give INT_MIN / INT_MAX) ---
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Rounds half to even, like the default float rounding mode: 0.5 -> 0, 1.5 -> 2.
    static float Round(float f) { return std::nearbyint(f); }
    static int FloorToInt(float f) { return SaturateToInt(std::floor(f)); }
    static int CeilToInt(float f) { return SaturateToInt(std::ceil(f)); }
    static int RoundToInt(float f) { return SaturateToInt(std::nearbyint(f)); }

    // --- <cmath> wrappers (radians) -----------------------------------------------------
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // --- Powers of two ------------------------------------------------------------------
    static constexpr bool IsPowerOfTwo(int value) {
        return value > 0 && (value & (value - 1)) == 0;
    }
    // Smallest power of two >= value (1 for values <= 1, saturating at 2^30).
    static constexpr int NextPowerOfTwo(int value) {
        int p = 1;
        while (p < value && p < (1 << 30)) {
            p <<= 1;
        }
        return p;
    }

private:
    static int SaturateToInt(float f) {
        if (std::isnan(f)) {
            return 0;
        }
        // 2^31 is exactly representable; anything at or above it does not fit in int.
        if (f >= 2147483648.0f) {
            return std::numeric_limits<int>::max();
        }
        if (f < -2147483648.0f) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(f);
    }
};

}  // namespace engine
