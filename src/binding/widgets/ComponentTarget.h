#pragma once

#include <nlohmann/json.hpp>

#include "engine/fields/FieldCopy.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/FieldReader.h"

namespace binding {

// A component named on a template for a binder that reaches it by property name. In
// files: {"object": "Panel/Title", "component": "Text"}; without "component" the object's
// first component after its transform (the transform when it has no other).
struct ComponentTarget {
    engine::Ref<engine::Component> component;

    engine::Component* Get() const { return component.Get(); }
    explicit operator bool() const { return static_cast<bool>(component); }
};

// The component the reader picks on the object (nullptr when it has none of that name).
engine::Component* PickComponent(engine::GameObject& object, std::string_view typeName);

}  // namespace binding

namespace engine {

template <>
struct FieldValueReader<binding::ComponentTarget> {
    static void Read(binding::ComponentTarget& out, const nlohmann::json& j, FieldReader& reader) {
        out.component.Reset();
        if (j.is_null())
            return;
        auto object = j.find("object");
        if (!j.is_object() || object == j.end() || !object->is_string())
            reader.Fail("expected {\"object\": path, \"component\": type}");
        const auto type = j.find("component");
        if (type != j.end() && !type->is_string())
            reader.Fail("expected a component type name");
        const std::string path = object->get<std::string>();
        const std::string typeName = type != j.end() ? type->get<std::string>() : std::string();
        reader.Defer([&out, &reader, path, typeName] {
            engine::Component* component =
                binding::PickComponent(reader.ResolveObject(path), typeName);
            if (!component)
                reader.Fail("object \"" + path + "\" has no component " + typeName);
            out.component = Ref<Component>(component);
        });
    }
};

template <>
struct FieldCopier<binding::ComponentTarget> {
    static void Copy(binding::ComponentTarget& target, const binding::ComponentTarget& source,
                     const CopyMap& map) {
        FieldCopier<Ref<Component>>::Copy(target.component, source.component, map);
    }
};

}  // namespace engine
