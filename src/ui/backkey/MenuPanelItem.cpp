/*
 * Binds a command found by path into this component on start, runs it on request while it may
 * execute, and removes the binding on destroy; with an empty path no binding is made and the later
 * calls do nothing.
 */
#include "ui/backkey/MenuPanelItem.h"

namespace ui {

void MenuPanelItem::Start() {
    if (exitCommandPath.empty())
        return;
    binding_ =
        std::make_shared<binding::Binding>(exitCommandPath, core::ObjectHandle(this), "Command");
    // The command goes when the binding is unbound.
    binding_->SetFlags(binding::Binding::ControlFlags::ResetTargetValue);
    // Without an authored point, the data context is looked up from this object's own transform.
    if (!contextPoint)
        contextPoint = &GetTransform();
    dataContext_ = binding::BindingUtility::AddBinding(binding_, *contextPoint);
}

void MenuPanelItem::OnDestroy() {
    if (binding_)
        binding::BindingUtility::RemoveBinding(binding_, dataContext_);
}

void MenuPanelItem::OnPhysicExit() {
    if (binding_ && binding_->IsBound() && command_ && command_->CanExecute())
        command_->Execute();
}

}  // namespace ui
