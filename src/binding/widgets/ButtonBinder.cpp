/*
 * Connects a button to a command that arrives through data binding. Start sets up the binding and
 * the subscription; from then on a press runs the command and Update copies its executable state
 * to the button. Both do nothing while the binding is unbound or the command is null.
 */
#include "binding/widgets/ButtonBinder.h"

#include "engine/ui/CustomButton.h"

namespace binding {

void ListenToPress(Binder& binder, engine::Button& button, bool pressInput,
                   std::function<void()> handler) {
    if (!pressInput) {
        binder.Own(button.onClick.AddListener(std::move(handler)));
        return;
    }
    if (auto* custom = dynamic_cast<engine::CustomButton*>(&button))
        binder.Own(custom->onPress.AddListener(std::move(handler)));
    else
        engine::Log::Error("Require CustomButton Component", &binder);
}

void ButtonBinder::Start() {
    button_ =
        engine::Ref<engine::Button>(RequireComponent<engine::Button>("Require Button Component"));
    if (!button_)
        return;
    // The target path must match the property declared with CORE_PROPERTY, through which the
    // binding sets command_.
    binding_ = MakeBinding(path, this, "Command", Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();
    ListenToPress(*this, *button_, pressInput, [this] { OnClick(); });
}

void ButtonBinder::OnClick() {
    // CanExecute is asked again because the button's flag dates from the last Update and may be
    // out of date.
    if (binding_ && binding_->IsBound() && command_ && command_->CanExecute())
        command_->Execute();
}

void ButtonBinder::Update() {
    if (!button_ || !binding_ || !binding_->IsBound() || !command_)
        return;
    const bool canExecute = command_->CanExecute();
    // Comparing first makes the event fire on changes only, and it is raised after the flag is
    // set, so listeners see the new state.
    if (button_->Interactable() != canExecute) {
        button_->SetInteractable(canExecute);
        interactableEvent.Invoke();
    }
}

}  // namespace binding
