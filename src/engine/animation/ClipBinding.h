#pragma once

#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationClip.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Component;

// One curve of a clip tied to the value it drives below one animator: a channel of a
// component's property, or (without a property) an object's active flag.
struct CurveBinding {
    const AnimationCurve* curve = nullptr;
    Ref<Component> component;
    const AnimatedProperty* property = nullptr;
    int channel = 0;
    Ref<GameObject> object;  // for the active flag
};

// Ties every curve of `clip` to the objects below `root`. Curves whose object or component
// is missing are left out (the clip may animate more than this object has); a curve naming
// a property nobody registered is left out with a warning.
std::vector<CurveBinding> BindClip(const AnimationClip& clip, GameObject& root);

// The values of one evaluation, blended by weight within a layer; a later layer replaces
// what earlier layers set. Apply writes every value once.
class Pose {
public:
    void Add(const CurveBinding& binding, float value, float weight);
    // Closes the current layer: its blended values replace those of earlier layers.
    void EndLayer();
    // Writes the values: properties first (one read and one write per property), then the
    // active flags (on while the value is 0.5 or more).
    void Apply();

private:
    struct Entry {
        CurveBinding binding;
        float sum = 0;
        float weight = 0;
    };
    struct Value {
        CurveBinding binding;
        float value = 0;
    };
    static bool SameTarget(const CurveBinding& a, const CurveBinding& b);

    std::vector<Entry> layer_;
    std::vector<Value> values_;
};

}  // namespace engine
