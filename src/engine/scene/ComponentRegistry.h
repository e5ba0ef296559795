#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/fields/Fields.h"
#include "engine/scene/MethodTable.h"

namespace engine {

class Component;
class FieldReader;
class CopyMap;

// A component type known by name: how to create one, read its declared fields from a scene
// file, copy them for instantiation, and which of its methods can be called by name.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<bool(const Component&)> isInstance;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> readFields;
    std::function<void(Component&, const Component&, const CopyMap&)> copyFields;
    std::map<std::string, MethodEntry, std::less<>> methods;
};

class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentType& type) : type_(type) {}
        template <class M>
        Builder& Method(std::string name, M method) {
            type_.methods[std::move(name)] = detail::MakeMethod<T>(method);
            return *this;
        }

    private:
        ComponentType& type_;
    };

    // Registers T under `name` (registering a name twice is a logged error and keeps the
    // first). Declared fields are read and copied; methods are added on the builder.
    template <class T>
    static Builder<T> Register(std::string name);

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindExact(const Component& component);
    static std::string TypeNameOf(const Component& component);
    static std::vector<const ComponentType*> All();

private:
    static ComponentType& Add(ComponentType type);
};

}  // namespace engine

#include "engine/fields/FieldCopy.h"
#include "engine/scene/FieldReader.h"

namespace engine {

template <class T>
ComponentRegistry::Builder<T> ComponentRegistry::Register(std::string name) {
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [] { return std::make_unique<T>(); };
    if constexpr (HasFields<T>) {
        type.readFields = [](Component& c, const nlohmann::json& j, FieldReader& reader) {
            reader.ReadFields(static_cast<T&>(c), j);
        };
        type.copyFields = [](Component& dst, const Component& src, const CopyMap& map) {
            CopyFields(static_cast<T&>(dst), static_cast<const T&>(src), map);
        };
    } else {
        type.copyFields = [](Component&, const Component&, const CopyMap&) {};
    }
    return Builder<T>(Add(std::move(type)));
}

}  // namespace engine
