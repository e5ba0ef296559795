/*
 * Keeps a list of bindings in step with one source. SetSource stores the source, watches it and
 * binds the list; a cleared source, a destroyed source and the context's own end all lead to
 * UnbindAll. hasSource_ is kept apart from the source's liveness, so bindings can still be unbound
 * after the source has died.
 */
#include "binding/DataContext.h"

#include <algorithm>

#include "binding/ObjectIdentity.h"
#include "binding/detail/DestructionWatch.h"
#include "core/Format.h"
#include "engine/system/Log.h"

namespace binding {

DataContext::~DataContext() {
    // A context that never woke gets no OnDestroy: leave no binding subscribed.
    if (hasSource_)
        UnbindAll();
}

// UnbindAll clears hasSource_, so the destructor does not unbind a second time.
void DataContext::OnDestroy() {
    if (hasSource_)
        UnbindAll();
}

void DataContext::SetSource(const core::ObjectHandle& source) {
    if (!source) {
        if (hasSource_)
            UnbindAll();
        return;
    }
    if (hasSource_)
        UnbindAll();
    // The state is set before the first Bind, so a binding added by code running inside it is
    // bound at once by AddBinding; the copied list lacks it, so this loop does not bind it again.
    source_ = source;
    hasSource_ = true;
    WatchSource();
    // A copy: a binding's first transfer may run code that changes the list.
    const std::vector<BindingPointer> bindings = bindingList_;
    for (const auto& binding : bindings)
        binding->Bind(source);
}

void DataContext::UnbindAll() {
    // Cleared before the Unbind calls, so code they run sees an unbound context and a nested clear
    // does nothing.
    source_.Reset();
    hasSource_ = false;
    sourceWatch_.Release();
    const std::vector<BindingPointer> bindings = bindingList_;
    for (const auto& binding : bindings)
        binding->Unbind();
}

void DataContext::WatchSource() {
    sourceWatch_.Release();
    if (auto* component = source_.As<engine::Component>()) {
        sourceWatch_ = detail::DestructionWatch::Watch(*component, [this] {
            // The source is going: unbind while it is still whole.
            if (hasSource_)
                UnbindAll();
        });
    }
}

void DataContext::AddBinding(const BindingPointer& binding) {
    if (!binding)
        return;
    // Compares pointers, so two separate bindings with equal content are both accepted.
    if (std::find(bindingList_.begin(), bindingList_.end(), binding) != bindingList_.end()) {
        engine::Log::Warning(core::Format("Binding {0} is already added.", binding->ToString()),
                             this);
        return;
    }
    bindingList_.push_back(binding);
    if (IsBound())
        binding->Bind(source_);
}

void DataContext::AddBinding(std::span<const BindingPointer> bindings) {
    for (const auto& binding : bindings)
        AddBinding(binding);
}

void DataContext::RemoveBinding(const BindingPointer& binding) {
    if (!binding)
        return;
    auto it = std::find(bindingList_.begin(), bindingList_.end(), binding);
    if (it == bindingList_.end()) {
        engine::Log::Warning(core::Format("Unknown binding {0}.", binding->ToString()), this);
        return;
    }
    bindingList_.erase(it);
    // Tests hasSource_, not IsBound(): a binding whose source has died must still be unbound.
    if (hasSource_)
        binding->Unbind();
}

void DataContext::RemoveBinding(std::span<const BindingPointer> bindings) {
    // A copy: the span may be this context's own list.
    const std::vector<BindingPointer> removing(bindings.begin(), bindings.end());
    for (const auto& binding : removing)
        RemoveBinding(binding);
}

std::string DataContext::ToString() const {
    return core::Format("DataContext ({0:X8})", InstanceId());
}

}  // namespace binding
