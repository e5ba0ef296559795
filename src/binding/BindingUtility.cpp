/*
 * Walks up the transform hierarchy to find the context a binder belongs to, then hands it bindings
 * or takes them back. The single and span overloads share one template for adding and one for
 * removing, and the argument type picks the matching IDataContext overload. Removal uses the
 * reference that adding returned and does not search again, so a binder moved under another parent
 * still leaves the context it joined.
 */
#include "binding/BindingUtility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/system/Log.h"

namespace binding {

namespace {

// One binding or a span of them, added to the nearest context of the transform.
template <class Bindings>
DataContextRef AddToNearestContext(const Bindings& bindings, const engine::Transform& transform) {
    DataContextRef dataContext(BindingUtility::FindDataContext(&transform));
    // On failure the reference is returned empty, and RemoveFromContext later does nothing with
    // it.
    if (IDataContext* context = dataContext.Get())
        context->AddBinding(bindings);
    else
        engine::Log::Error("Failed to find DataContext", &transform);
    return dataContext;
}

template <class Bindings>
void RemoveFromContext(const Bindings& bindings, const DataContextRef& dataContext) {
    if (IDataContext* context = dataContext.Get())
        context->RemoveBinding(bindings);
}

}  // namespace

IDataContext* BindingUtility::FindDataContext(const engine::Transform* transform) {
    // A null transform ends the loop before its first pass, giving nullptr as for a hierarchy
    // without a context.
    for (const engine::Transform* t = transform; t; t = t->Parent())
        if (IDataContext* context = t->GetGameObject().GetComponent<IDataContext>())
            return context;
    return nullptr;
}

DataContextRef BindingUtility::AddBinding(const IDataContext::BindingPointer& binding,
                                          const engine::Transform& transform) {
    return AddToNearestContext(binding, transform);
}

DataContextRef BindingUtility::AddBinding(std::span<const IDataContext::BindingPointer> bindings,
                                          const engine::Transform& transform) {
    return AddToNearestContext(bindings, transform);
}

void BindingUtility::RemoveBinding(const IDataContext::BindingPointer& binding,
                                   const DataContextRef& dataContext) {
    RemoveFromContext(binding, dataContext);
}

void BindingUtility::RemoveBinding(std::span<const IDataContext::BindingPointer> bindings,
                                   const DataContextRef& dataContext) {
    RemoveFromContext(bindings, dataContext);
}

}  // namespace binding
