#pragma once

#include "engine/fields/Enum.h"

namespace engine {

// Easing curves of tweens. Each maps the normalised time of one play (0..1) to the
// interpolation amount; all start at 0 and end at 1 (OutBack and OutElastic overshoot on
// the way). A tween that is given none uses Ease::Default, which is OutQuad: fast at first,
// settling gently, the most natural feel for UI motion.
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};
ENGINE_ENUM(Ease, Default, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InSine, OutSine, InOutSine, InBack, OutBack, OutBounce, OutElastic)

// The eased amount for a normalised time t (clamped to 0..1).
float Evaluate(Ease ease, float t);

}  // namespace engine
