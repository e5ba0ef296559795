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

void MirrorInteractable(engine::Button& button, bool canExecute, engine::SceneEvent<>& changed) {
    if (button.Interactable() == canExecute)
        return;
    button.SetInteractable(canExecute);
    changed.Invoke();
}

void ButtonBinder::Start() {
    button_ =
        engine::Ref<engine::Button>(RequireComponent<engine::Button>("Require Button Component"));
    if (!button_)
        return;
    binding_ = MakeBinding(path, this, "Command", Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();
    ListenToPress(*this, *button_, pressInput, [this] { OnClick(); });
}

void ButtonBinder::OnClick() {
    if (binding_ && binding_->IsBound() && command_ && command_->CanExecute())
        command_->Execute();
}

void ButtonBinder::Update() {
    if (button_ && binding_ && binding_->IsBound() && command_)
        MirrorInteractable(*button_, command_->CanExecute(), interactableEvent);
}

}  // namespace binding
