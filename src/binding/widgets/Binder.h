#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

    // Writes back through the binding on every change the widget's event reports; the
    // listener is released with the binder.
    template <class Event>
    void WriteBackOn(Event& event, std::shared_ptr<Binding> binding) {
        Own(event.AddListener([binding](const auto&...) { WriteBack(binding); }));
    }

    // Finds W on the binder's object (logging `error` when missing), binds the source path
    // to the widget's property and adds the binding to the nearest data context. Both are
    // null when the widget is missing.
    template <class W>
    std::pair<W*, std::shared_ptr<Binding>> BindWidget(std::string_view error,
                                                       const std::string& sourcePath,
                                                       const std::string& property) {
        W* widget = RequireComponent<W>(error);
        if (!widget)
            return {nullptr, nullptr};
        auto binding = MakeBinding(sourcePath, widget, property);
        AddBindingsToContext();
        return {widget, binding};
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
