/*
 * Collects the bindings a component makes and moves them into and out of a data context as a
 * group. Derived binders call the Make methods first and then AddBindingsToContext, since a
 * binding made after that call is only kept in bindings_.
 */
#include "binding/widgets/Binder.h"

namespace binding {

std::shared_ptr<Binding> Binder::MakeBinding(const std::string& sourcePath,
                                             const core::ObjectHandle& target,
                                             const std::string& targetPath,
                                             Binding::ControlFlags flags) {
    auto binding = std::make_shared<Binding>(sourcePath, target, targetPath);
    binding->SetFlags(flags);
    bindings_.push_back(binding);
    return binding;
}

std::shared_ptr<Binding> Binder::MakeConvertedBinding(const std::string& sourcePath,
                                                      const core::ObjectHandle& target,
                                                      const std::string& targetPath,
                                                      ConverterRef converter) {
    auto binding = std::make_shared<Binding>(sourcePath, target, targetPath,
                                             Binding::BindingMode::OneWay, std::move(converter));
    bindings_.push_back(binding);
    return binding;
}

void Binder::AddBindingsToContext() {
    // The context is remembered so that OnDestroy takes the bindings back from the one that
    // received them, without searching again.
    dataContext_ = BindingUtility::AddBinding(bindings_, GetTransform());
}

void Binder::OnDestroy() {
    // The list is empty when a binder gave up before making a binding, for example because its
    // widget was missing; there is then nothing to take back.
    if (!bindings_.empty())
        BindingUtility::RemoveBinding(bindings_, dataContext_);
}

}  // namespace binding
