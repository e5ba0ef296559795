#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"

namespace engine {

// One animated value of a clip: the object at `path` below the animator's object ("" for
// that object itself, "Panel/Title" for a descendant), the component type and the property
// (see AnimatedProperties; component "GameObject" with property "active" animates the active
// flag, on while the curve reads 0.5 or more), and the curve over the clip's time.
struct ClipCurve {
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("path", &ClipCurve::path), Field("component", &ClipCurve::component),
            Field("property", &ClipCurve::property), Field("curve", &ClipCurve::curve));
    }
};

// An animation clip, a data asset of type "AnimationClip" (e.g. Animations/PanelOpen.json):
//
//     {"type": "AnimationClip", "length": 0.3, "loop": false,
//      "curves": [{"path": "", "component": "CanvasGroup", "property": "alpha",
//                  "curve": [[0, 0], [0.3, 1]]}],
//      "events": [{"time": 0.3, "method": "OnOpened", "text": "done"}]}
//
// Its name is the file's base name. A length of 0 (or none) takes the time of the last key
// or event. Events outside [0, length] are moved to the nearer end, with a warning.
class AnimationClip : public DataAsset {
public:
    using DataAsset::DataAsset;

    float length = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time once read

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("length", &AnimationClip::length), Field("loop", &AnimationClip::loop),
            Field("curves", &AnimationClip::curves), Field("events", &AnimationClip::events));
    }

    // Settles the length and the event order; runs once the file is read. Call it after
    // building a clip in code.
    void OnEnable() override;

    float Length() const { return length; }
    bool IsLooping() const { return loop; }
};

}  // namespace engine
