#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/object/MessageArg.h"

namespace engine {

class Component;

// What a method called by name takes.
enum class ArgKind { None, Bool, Int, Float, String, Object };

// A method of a component type callable by name: by scene event listeners, by messages
// sent by name, and later by animation events.
struct MethodEntry {
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const MessageArg&)> call;

    // Calls the method, converting int and float into each other; a missing or mismatched
    // argument is logged and the method is not called.
    void Invoke(Component& target, const MessageArg& arg) const;
};

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else {
        static_assert(std::is_pointer_v<D>,
                      "methods called by name take bool, int, float, text or an object");
        return ArgKind::Object;
    }
}

template <class T, class R>
MethodEntry MakeMethod(R (T::*method)()) {
    return {ArgKind::None,
            [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); }};
}

template <class T, class R, class A>
MethodEntry MakeMethod(R (T::*method)(A)) {
    constexpr ArgKind kind = ArgKindOf<A>();
    return {kind, [method](Component& c, const MessageArg& arg) {
                using D = std::decay_t<A>;
                T& target = static_cast<T&>(c);
                if constexpr (kind == ArgKind::Object) {
                    Object* o = std::get<Ref<Object>>(arg).Get();
                    (target.*method)(dynamic_cast<D>(o));
                } else if constexpr (kind == ArgKind::String) {
                    (target.*method)(std::get<std::string>(arg));
                } else {
                    (target.*method)(std::get<D>(arg));
                }
            }};
}
}  // namespace detail

class MethodTable {
public:
    // The method of that name of the component's registered type (or of a registered base).
    static const MethodEntry* Find(const Component& component, std::string_view name);
};

}  // namespace engine
