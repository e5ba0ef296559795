#include "binding/BindUtility.h"

#include "binding/BindingManager.h"

namespace binding {

void BindUtility::AddSource(const core::ObjectHandle& source, const core::OptionalString& name) {
    if (!source)
        return;
    BindingManager& manager = BindingManager::Instance();
    if (manager.GetSource(name))
        return;
    manager.AddSource(source, name);
}

void BindUtility::RemoveSource(const core::ObjectHandle& source) {
    if (!source)
        return;
    BindingManager::Instance().RemoveSource(source);
}

}  // namespace binding
