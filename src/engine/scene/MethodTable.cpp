#include "engine/scene/MethodTable.h"

#include <typeindex>

#include "engine/object/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a text";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

// The argument converted to what the method takes, or nothing when it cannot be.
std::optional<MessageArg> Convert(ArgKind kind, const MessageArg& arg) {
    switch (kind) {
        case ArgKind::None:
            return MessageArg{};
        case ArgKind::Bool:
            if (std::holds_alternative<bool>(arg))
                return arg;
            return std::nullopt;
        case ArgKind::Int:
            if (std::holds_alternative<int>(arg))
                return arg;
            if (auto* f = std::get_if<float>(&arg))
                return MessageArg(static_cast<int>(*f));
            return std::nullopt;
        case ArgKind::Float:
            if (std::holds_alternative<float>(arg))
                return arg;
            if (auto* i = std::get_if<int>(&arg))
                return MessageArg(static_cast<float>(*i));
            return std::nullopt;
        case ArgKind::String:
            if (std::holds_alternative<std::string>(arg))
                return arg;
            return std::nullopt;
        case ArgKind::Object:
            if (std::holds_alternative<Ref<Object>>(arg))
                return arg;
            if (std::holds_alternative<std::monostate>(arg))
                return MessageArg(Ref<Object>());
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void MethodEntry::Invoke(Component& target, const MessageArg& arg) const {
    auto converted = Convert(kind, arg);
    if (!converted) {
        Log::Error("Method of " + target.TypeName() + " takes " + KindName(kind) +
                       "; it was not called with the argument given",
                   &target);
        return;
    }
    call(target, *converted);
}

const MethodEntry* MethodTable::Find(const Component& component, std::string_view name) {
    if (const ComponentType* exact = ComponentRegistry::FindExact(component)) {
        auto it = exact->methods.find(name);
        if (it != exact->methods.end())
            return &it->second;
    }
    // Methods registered on a base type are inherited.
    for (const ComponentType* type : ComponentRegistry::All()) {
        if (!type->isInstance(component))
            continue;
        auto it = type->methods.find(name);
        if (it != type->methods.end())
            return &it->second;
    }
    return nullptr;
}

}  // namespace engine
