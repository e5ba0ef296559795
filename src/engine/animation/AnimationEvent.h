#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"

namespace engine {

// A timed call of a clip: when playback passes `time` (seconds into the clip), the method
// registered under `method` runs on every component of the animator's object that has it,
// with `text` as its argument when it takes one.
struct AnimationEvent {
    float time = 0;
    std::string method;
    std::string text;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("time", &AnimationEvent::time),
                               Field("method", &AnimationEvent::method),
                               Field("text", &AnimationEvent::text));
    }
};

}  // namespace engine
