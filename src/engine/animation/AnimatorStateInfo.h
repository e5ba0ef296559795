#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a layer of an animator plays: the state's name and tag, how far it has played
// (normalised: 1 is one pass of its clip; a looping clip counts on over its passes, a
// non-looping one stops at 1), its length in seconds, speed and looping. Empty (valid
// false) when the animator is not initialised or, for the next state, not in a transition.
struct AnimatorStateInfo {
    bool valid = false;
    std::string name;
    std::string tag;
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view n) const { return valid && name == n; }
    bool IsTag(std::string_view t) const { return valid && tag == t; }
};

}  // namespace engine
