#pragma once

#include "core/OptionalString.h"
#include "core/reflection/ObjectHandle.h"

namespace binding {

// How view models publish themselves: the first publisher of a name keeps it, and later
// ones are ignored silently.
class BindUtility {
public:
    BindUtility() = delete;

    // Publishes the source unless it is missing or the name is taken (silently).
    static void AddSource(const core::ObjectHandle& source, const core::OptionalString& name);
    // Withdraws the source; a missing one is ignored.
    static void RemoveSource(const core::ObjectHandle& source);
};

}  // namespace binding
