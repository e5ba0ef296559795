#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/Binding.h"
#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "core/reflection/Reflected.h"
#include "engine/object/Component.h"
#include "engine/system/Log.h"

namespace binding {

// Base of the binder components: a binder builds its bindings on its first frame (usually
// with itself or its widget as target), hands them to the nearest data context and takes
// them back when it is destroyed.
class Binder : public engine::Component, public virtual core::Reflected {
public:
    const std::vector<IDataContext::BindingPointer>& Bindings() const { return bindings_; }
    const DataContextRef& Context() const { return dataContext_; }

    void OnDestroy() override;

protected:
    // A one-way binding from the source path to a property of the target, kept in the
    // binder's list (not yet added to a context).
    std::shared_ptr<Binding> MakeBinding(const std::string& sourcePath,
                                         const core::ObjectHandle& target,
                                         const std::string& targetPath,
                                         Binding::ControlFlags flags = Binding::ControlFlags::None);
    // The same through the given converter (none passes values unchanged).
    std::shared_ptr<Binding> MakeConvertedBinding(const std::string& sourcePath,
                                                  const core::ObjectHandle& target,
                                                  const std::string& targetPath,
                                                  ConverterRef converter);
    // Adds every binding made so far to the nearest data context ("Failed to find
    // DataContext" without one).
    void AddBindingsToContext();

    // Copies the widget's value back into the source (binders call it from the widget's
    // change event); nothing while the binding is not bound.
    static void WriteBack(const std::shared_ptr<Binding>& binding) {
        if (binding && binding->IsBound())
            binding->UpdateSource();
    }

    // The component of the binder's own object, or nullptr after logging `error`.
    template <class W>
    W* RequireComponent(std::string_view error) {
        W* widget = GetComponent<W>();
        if (!widget)
            engine::Log::Error(error, this);
        return widget;
    }

    std::vector<IDataContext::BindingPointer> bindings_;
    DataContextRef dataContext_;
};

}  // namespace binding
