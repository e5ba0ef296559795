#include "binding/BindingUtility.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/system/Log.h"

namespace binding {

IDataContext* BindingUtility::FindDataContext(const engine::Transform* transform) {
    for (const engine::Transform* t = transform; t; t = t->Parent())
        if (IDataContext* context = t->GetGameObject().GetComponent<IDataContext>())
            return context;
    return nullptr;
}

DataContextRef BindingUtility::AddBinding(const IDataContext::BindingPointer& binding,
                                          const engine::Transform& transform) {
    DataContextRef dataContext(FindDataContext(&transform));
    if (IDataContext* context = dataContext.Get())
        context->AddBinding(binding);
    else
        engine::Log::Error("Failed to find DataContext", &transform);
    return dataContext;
}

DataContextRef BindingUtility::AddBinding(std::span<const IDataContext::BindingPointer> bindings,
                                          const engine::Transform& transform) {
    DataContextRef dataContext(FindDataContext(&transform));
    if (IDataContext* context = dataContext.Get())
        context->AddBinding(bindings);
    else
        engine::Log::Error("Failed to find DataContext", &transform);
    return dataContext;
}

void BindingUtility::RemoveBinding(const IDataContext::BindingPointer& binding,
                                   const DataContextRef& dataContext) {
    if (IDataContext* context = dataContext.Get())
        context->RemoveBinding(binding);
}

void BindingUtility::RemoveBinding(std::span<const IDataContext::BindingPointer> bindings,
                                   const DataContextRef& dataContext) {
    if (IDataContext* context = dataContext.Get())
        context->RemoveBinding(bindings);
}

}  // namespace binding
