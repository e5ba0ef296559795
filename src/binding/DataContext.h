#pragma once

#include <span>
#include <string>
#include <vector>

#include "binding/IDataContext.h"
#include "core/TypeName.h"
#include "core/reflection/ObjectHandle.h"
#include "engine/object/Component.h"
#include "engine/object/Subscription.h"

namespace binding {

// The scope of the bindings of one screen or item view: binder components below it add
// their bindings to it, and its source (set by BindingManager for the name its
// DataContextRegister waits for, or directly by item views) is what they bind to.
//
// Setting a source unbinds from the previous one (also when it is the same object) and
// binds every binding in the order they were added; clearing it unbinds them. A source
// that is a component and is destroyed is cleared at once. Registered as "DataContext".
class DataContext : public engine::Component, public IDataContext {
public:
    DataContext() = default;
    ~DataContext() override;

    core::ObjectHandle Source() const override { return source_; }
    void SetSource(const core::ObjectHandle& source) override;
    bool IsBound() const override { return hasSource_ && source_.Alive(); }
    const std::vector<BindingPointer>& BindingList() const override { return bindingList_; }

    // Adds it (bound at once when the context has a source); a binding already added is
    // warned about ("Binding {0} is already added."). Null is ignored.
    void AddBinding(const BindingPointer& binding) override;
    void AddBinding(std::span<const BindingPointer> bindings) override;
    // Removes it (unbound when the context has a source); an unknown one is warned about
    // ("Unknown binding {0}."). Null is ignored.
    void RemoveBinding(const BindingPointer& binding) override;
    void RemoveBinding(std::span<const BindingPointer> bindings) override;

    // "DataContext (XXXXXXXX)" with the object's hash code.
    std::string ToString() const override;

    void OnDestroy() override;

private:
    void UnbindAll();
    void WatchSource();

    core::ObjectHandle source_;
    bool hasSource_ = false;  // bindings are bound to source_ (which may have died since)
    std::vector<BindingPointer> bindingList_;
    engine::Subscription sourceWatch_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::DataContext, "Vorrel.DataBinding.DataContext");
