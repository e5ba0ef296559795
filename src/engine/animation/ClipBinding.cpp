/*
 * Turns a clip's curves into bindings to live objects, then gathers their sampled values and
 * writes them out. Values pass through two stages in Pose: Add sums them by weight in the open
 * layer, and EndLayer averages them into the final list, overwriting what earlier layers left
 * there. Apply then writes that list to components and active flags. A binding without a property
 * stands for an active flag throughout.
 */
#include "engine/animation/ClipBinding.h"

#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace engine {

std::vector<CurveBinding> BindClip(const AnimationClip& clip, GameObject& root) {
    std::vector<CurveBinding> out;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const ClipCurve& c = clip.curves[i];
        auto warn = [&](const std::string& what) {
            Log::Warning("Animation clip " + clip.Name() + ": curves[" + std::to_string(i) +
                             "]: " + what + "; not animated",
                         &root);
        };
        GameObject* target = &root;
        // An empty path means the root itself; a path that finds nothing skips the curve silently.
        if (!c.path.empty()) {
            Transform* found = root.GetTransform().Find(c.path);
            if (!found)
                continue;
            target = &found->GetGameObject();
        }
        CurveBinding binding;
        // This points into the clip's own curve list, so the clip must stay alive and its curves
        // must not be reallocated while the binding is used.
        binding.curve = &c.curve;
        if (c.component == "GameObject") {
            if (c.property != "active") {
                warn("GameObject has no animated property \"" + c.property + "\"");
                continue;
            }
            binding.object = Ref<GameObject>(target);
            out.push_back(std::move(binding));
            continue;
        }
        int channel = 0;
        const AnimatedProperty* property =
            AnimatedProperties::Resolve(c.component, c.property, channel);
        if (!property) {
            warn("no animated property \"" + c.property + "\" is registered for \"" + c.component +
                 "\"");
            continue;
        }
        Component* component = property->find(*target);
        if (!component)
            continue;
        binding.component = Ref<Component>(component);
        binding.property = property;
        binding.channel = channel;
        out.push_back(std::move(binding));
    }
    return out;
}

// The curve itself is not compared, so curves from two clips that drive the same channel blend
// into one entry.
bool Pose::SameTarget(const CurveBinding& a, const CurveBinding& b) {
    return a.property == b.property && a.channel == b.channel &&
           a.component.Get() == b.component.Get() && a.object.Get() == b.object.Get();
}

void Pose::Add(const CurveBinding& binding, float value, float weight) {
    for (Entry& e : layer_) {
        if (SameTarget(e.binding, binding)) {
            e.sum += value * weight;
            e.weight += weight;
            return;
        }
    }
    layer_.push_back({binding, value * weight, weight});
}

void Pose::EndLayer() {
    for (const Entry& e : layer_) {
        // A value only one side of a blend animates keeps that side's value.
        if (e.weight <= 0)
            continue;
        // Values 2 at 0.75 and 6 at 0.25 give 3; with only the 6 at 0.25, dividing 1.5 by 0.25
        // restores 6.
        const float value = e.sum / e.weight;
        bool replaced = false;
        for (Value& v : values_) {
            if (SameTarget(v.binding, e.binding)) {
                v.value = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            values_.push_back({e.binding, value});
    }
    layer_.clear();
}

void Pose::Apply() {
    // Closes a layer the caller left open; after Sample the open layer is already empty and this
    // changes nothing.
    EndLayer();
    std::vector<bool> done(values_.size(), false);
    for (size_t i = 0; i < values_.size(); ++i) {
        if (done[i] || !values_[i].binding.property)
            continue;
        const CurveBinding& b = values_[i].binding;
        Component* component = b.component.Get();
        if (!component)
            continue;
        // The current value is read first so that channels no curve animates keep what they have.
        // If only channels 0 and 2 are animated, channel 1 is written back as it was read.
        PropertyValue value = b.property->get(*component);
        for (size_t j = i; j < values_.size(); ++j) {
            const CurveBinding& other = values_[j].binding;
            if (other.property == b.property && other.component.Get() == component) {
                value[static_cast<size_t>(other.channel)] = values_[j].value;
                // Marks the channels already gathered, so the outer loop does not write the same
                // property again.
                done[j] = true;
            }
        }
        b.property->set(*component, value);
    }
    for (const Value& v : values_) {
        if (v.binding.property)
            continue;
        if (GameObject* go = v.binding.object.Get()) {
            const bool active = v.value >= 0.5f;
            // SetActive is called only on a real change, so an unchanged flag causes no call on
            // each evaluation.
            if (go->ActiveSelf() != active)
                go->SetActive(active);
        }
    }
}

}  // namespace engine
