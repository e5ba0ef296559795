#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "binding/IDataContext.h"
#include "binding/ObjectIdentity.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Value.h"

namespace engine {
class GameObject;
class Graphic;
class Transform;
}  // namespace engine

namespace binding {

// A data context held with its object's lifetime rule (weak for a component).
using DataContextRef = InterfaceRef<IDataContext>;

// Helpers of the binding framework: property paths, and how binders find their scope.
class BindingUtility {
public:
    BindingUtility() = delete;

    // The last segment of a dotted path: the whole path when it has no '.'; otherwise the
    // text after the last '.', which must be two characters or longer. Throws
    // ArgumentNullError "path is null" for an empty path and std::invalid_argument
    // "Invalid path <path>" for a shorter last segment (a path ending with '.' too).
    static std::string GetPropertyName(std::string_view path);

    // The owner of the path's last segment, walking every segment but the last from `obj`;
    // an empty handle when a step before the last holds nothing. Throws ArgumentNullError
    // "obj is null" / "path is null", and std::invalid_argument "Failed to find property
    // {0} in {1}" (the whole path, the root object) for a missing property on the way.
    static core::ObjectHandle GetBindingObject(const core::ObjectHandle& obj,
                                               std::string_view path);

    // One property's value; a missing property logs the error "Failed to find property
    // {0} in {1}" and gives an empty value. Throws ArgumentNullError "obj is null" /
    // "propertyName is null".
    static core::Value GetPropertyValue(const core::ObjectHandle& obj,
                                        std::string_view propertyName);

    // The nearest data context: on the transform's object or on its ancestors (nearest
    // first); nullptr when there is none.
    static IDataContext* FindDataContext(const engine::Transform* transform);

    // Adds the bindings to the nearest data context and returns it (keep it for
    // RemoveBinding); without one, logs the error "Failed to find DataContext" and adds
    // nothing.
    static DataContextRef AddBinding(const IDataContext::BindingPointer& binding,
                                     const engine::Transform& transform);
    static DataContextRef AddBinding(std::span<const IDataContext::BindingPointer> bindings,
                                     const engine::Transform& transform);

    // Removes them from the context (ignored when it is gone).
    static void RemoveBinding(const IDataContext::BindingPointer& binding,
                              const DataContextRef& dataContext);
    static void RemoveBinding(std::span<const IDataContext::BindingPointer> bindings,
                              const DataContextRef& dataContext);

    // Shows or hides the object, changing its active flag only when it differs; an object
    // shown that carries a particle system has its effect stopped and played again.
    static void ShowOrHide(engine::GameObject& target, bool show);
    // Sets the alpha channel of the graphic's colour, keeping the other channels.
    static void SetGraphicAlpha(engine::Graphic& graphic, float alpha);
};

}  // namespace binding
