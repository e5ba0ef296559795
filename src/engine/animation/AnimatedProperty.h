#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine {

// Up to four float channels of one animated value (x y z w, or r g b a).
using PropertyValue = std::array<float, 4>;

// A value of a component type that animation clips can animate. A clip's curve names it as
// component + property, with a channel for values of several floats: "Graphic" "color.a",
// "Transform" "localPosition.x", "CanvasGroup" "alpha".
struct AnimatedProperty {
    std::string component;              // the type name clips use (may be a base type)
    std::string name;                   // the property name clips use
    std::vector<std::string> channels;  // e.g. {"x", "y"}; empty for one float
    // The component of the property's type on an object, or nullptr.
    std::function<Component*(GameObject&)> find;
    std::function<PropertyValue(Component&)> get;
    std::function<void(Component&, const PropertyValue&)> set;

    int ChannelCount() const { return channels.empty() ? 1 : static_cast<int>(channels.size()); }
    // Index of a channel by name; "" names the only channel of a one-float property.
    int ChannelIndex(std::string_view channel) const;
};

// The registry of animated properties. Engine types register theirs in
// RegisterAnimationComponents (Transform: localPosition, localEulerAngles, localScale;
// RectTransform: anchoredPosition, sizeDelta); other folders register their own, e.g.
//
//     AnimatedProperties::RegisterFloat<CanvasGroup>("CanvasGroup", "alpha",
//         [](CanvasGroup& g) { return g.Alpha(); },
//         [](CanvasGroup& g, float a) { g.SetAlpha(a); });
//     AnimatedProperties::RegisterColor<Graphic>("Graphic", "color", ...);
//     AnimatedProperties::RegisterFloatFields<Mover>("Mover");  // declared float fields
//
// The component is found on the animated object by dynamic_cast, so a property registered
// for a base type animates every derived type. Registering a component + name again
// replaces the earlier entry. Main thread only.
class AnimatedProperties {
public:
    static void Register(AnimatedProperty property);
    static const AnimatedProperty* Find(std::string_view component, std::string_view name);
    // Finds the property named by a clip curve ("color.a" is property "color", channel "a";
    // "alpha" is property "alpha"). Returns nullptr, or the property and the channel index.
    static const AnimatedProperty* Resolve(std::string_view component, std::string_view path,
                                           int& channel);

    template <class T>
    static void RegisterChannels(std::string component, std::string name,
                                 std::vector<std::string> channels,
                                 std::function<PropertyValue(T&)> get,
                                 std::function<void(T&, const PropertyValue&)> set) {
        AnimatedProperty p;
        p.component = std::move(component);
        p.name = std::move(name);
        p.channels = std::move(channels);
        p.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        p.get = [get](Component& c) { return get(static_cast<T&>(c)); };
        p.set = [set](Component& c, const PropertyValue& v) { set(static_cast<T&>(c), v); };
        Register(std::move(p));
    }

    template <class T>
    static void RegisterFloat(std::string component, std::string name, std::function<float(T&)> get,
                              std::function<void(T&, float)> set) {
        RegisterChannels<T>(
            std::move(component), std::move(name), {},
            [get](T& t) {
                return PropertyValue{get(t), 0, 0, 0};
            },
            [set](T& t, const PropertyValue& v) { set(t, v[0]); });
    }

    template <class T>
    static void RegisterVector2(std::string component, std::string name,
                                std::function<Vector2(T&)> get,
                                std::function<void(T&, const Vector2&)> set) {
        RegisterChannels<T>(
            std::move(component), std::move(name), {"x", "y"},
            [get](T& t) {
                const Vector2 v = get(t);
                return PropertyValue{v.x, v.y, 0, 0};
            },
            [set](T& t, const PropertyValue& v) { set(t, Vector2(v[0], v[1])); });
    }

    template <class T>
    static void RegisterVector3(std::string component, std::string name,
                                std::function<Vector3(T&)> get,
                                std::function<void(T&, const Vector3&)> set) {
        RegisterChannels<T>(
            std::move(component), std::move(name), {"x", "y", "z"},
            [get](T& t) {
                const Vector3 v = get(t);
                return PropertyValue{v.x, v.y, v.z, 0};
            },
            [set](T& t, const PropertyValue& v) { set(t, Vector3(v[0], v[1], v[2])); });
    }

    template <class T>
    static void RegisterColor(std::string component, std::string name, std::function<Color(T&)> get,
                              std::function<void(T&, const Color&)> set) {
        RegisterChannels<T>(
            std::move(component), std::move(name), {"r", "g", "b", "a"},
            [get](T& t) {
                const Color c = get(t);
                return PropertyValue{c.r, c.g, c.b, c.a};
            },
            [set](T& t, const PropertyValue& v) { set(t, Color(v[0], v[1], v[2], v[3])); });
    }

    // Every declared float field of T, under its declared name.
    template <HasFields T>
    static void RegisterFloatFields(const std::string& component) {
        std::apply(
            [&](const auto&... field) {
                (RegisterFloatField<T>(component, std::string(field.name), field.member), ...);
            },
            FieldsOf<T>());
    }

private:
    template <class T, class M>
    static void RegisterFloatField(const std::string& component, std::string name, M T::*member) {
        if constexpr (std::is_same_v<M, float>)
            RegisterFloat<T>(
                component, std::move(name), [member](T& t) { return t.*member; },
                [member](T& t, float v) { t.*member = v; });
    }
};

}  // namespace engine
