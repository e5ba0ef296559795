#pragma once

#include <string>

#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"

namespace binding {

// One binding of a data context: bound to the context's source, or not.
class IBinding : public virtual core::Reflected {
public:
    virtual bool IsBound() const = 0;
    // Binds to the source (after unbinding from the previous one).
    virtual void Bind(const core::ObjectHandle& source) = 0;
    virtual void Unbind() = 0;
    // The text form used in log lines.
    virtual std::string ToString() const = 0;
};

}  // namespace binding
