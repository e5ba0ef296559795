#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace Vorrel {

// Number count-ups through the tween service.
class MarlixExtansion {
public:
    MarlixExtansion() = delete;

    // Counts the integer the text shows up (or down) to `endValue` over `during` seconds,
    // writing each value into the text as decimal digits. A text that is no integer counts
    // from 0, with a warning. The tween belongs to the text; none without a text.
    static engine::Tween NumGrowth(engine::Text* text, int endValue, float during);
    // Counts a private integer from 0 (not from `startValue`) to `endValue`; nothing shows it.
    static engine::Tween NumGrowth(int startValue, int endValue, float during);
};

}  // namespace Vorrel
