/*
 * Chooses one component of an object, either by registered type name or, for an empty name, by
 * position in the component list.
 */
#include "binding/widgets/ComponentTarget.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace binding {

engine::Component* PickComponent(engine::GameObject& object, std::string_view typeName) {
    const auto components = object.GetComponents<engine::Component>();
    if (typeName.empty()) {
        for (engine::Component* component : components)
            if (component != &object.GetTransform())
                return component;
        return &object.GetTransform();
    }
    // An unregistered type name and a registered type absent from the object both give nullptr,
    // which the field reader reports as a failure.
    const engine::ComponentType* type = engine::ComponentRegistry::Find(typeName);
    if (!type)
        return nullptr;
    for (engine::Component* component : components)
        if (type->isInstance(*component))
            return component;
    return nullptr;
}

}  // namespace binding
