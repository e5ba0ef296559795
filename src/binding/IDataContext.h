#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "binding/IBinding.h"
#include "core/reflection/ObjectHandle.h"
#include "core/reflection/Reflected.h"

namespace binding {

// The scope of a group of bindings: setting its source binds them all to it, clearing the
// source unbinds them.
class IDataContext : public virtual core::Reflected {
public:
    using BindingPointer = std::shared_ptr<IBinding>;

    virtual core::ObjectHandle Source() const = 0;
    // A live object binds every binding to it; an empty handle unbinds them.
    virtual void SetSource(const core::ObjectHandle& source) = 0;
    virtual bool IsBound() const = 0;
    virtual const std::vector<BindingPointer>& BindingList() const = 0;
    virtual void AddBinding(const BindingPointer& binding) = 0;
    virtual void AddBinding(std::span<const BindingPointer> bindings) = 0;
    virtual void RemoveBinding(const BindingPointer& binding) = 0;
    virtual void RemoveBinding(std::span<const BindingPointer> bindings) = 0;
    // The text form used in log lines.
    virtual std::string ToString() const = 0;
};

}  // namespace binding
