#include "engine/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;  // registration order
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

}  // namespace

ComponentType& ComponentRegistry::Add(ComponentType type) {
    Registry& r = Types();
    if (auto it = r.byName.find(type.name); it != r.byName.end()) {
        Log::Error("Component type \"" + type.name + "\" is registered twice; the first stays");
        return *it->second;
    }
    if (auto it = r.byType.find(type.type); it != r.byType.end()) {
        Log::Error("One component type registered under two names: \"" + it->second->name +
                   "\" and \"" + type.name + "\"; the first stays");
        return *it->second;
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType& ref = *owned;
    r.byName[ref.name] = &ref;
    r.byType[ref.type] = &ref;
    r.types.push_back(std::move(owned));
    return ref;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& byName = Types().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindExact(const Component& component) {
    auto& byType = Types().byType;
    auto it = byType.find(std::type_index(typeid(component)));
    return it == byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::TypeNameOf(const Component& component) {
    if (const ComponentType* type = FindExact(component))
        return type->name;
    return Demangle(typeid(component).name());
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& t : Types().types)
        out.push_back(t.get());
    return out;
}

}  // namespace engine
