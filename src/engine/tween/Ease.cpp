/*
 * Evaluate clamps the time and picks one closed-form curve; it keeps no state, so equal inputs
 * give equal results. The Out curves are largely In shapes mirrored through u = 1 - t or t - 1,
 * and the InOut curves join two halves at 0.5. Only the bounce needs a helper, being made of
 * several arcs.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors it, peaking at about 1.1.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1/d. Each later arc is shifted to
    // its own low point and raised (0.75, 0.9375, 0.984375) so that it meets its neighbours at 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::Default:
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            // The ends are returned as they are because the formula gives about 1.0005 at t = 1,
            // which would leave the value slightly off its goal.
            if (t <= 0.0f || t >= 1.0f)
                return t;
            return std::pow(2.0f, -10.0f * t) *
                       std::sin((t * 10.0f - 0.75f) * (2.0f * Mathf::PI / 3.0f)) +
                   1.0f;
    }
    return t;
}

}  // namespace engine
