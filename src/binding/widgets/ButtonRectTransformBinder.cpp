/*
 * Routes the button's press, click and release events to commands that act on this object's
 * rectangle. Start creates the bindings that refer to Command and PressReleaseCommand by name,
 * then attaches the listeners. Drag listeners set isDrag_, and the next click or release consumes
 * it through SwallowAfterDrag. Update copies each command's CanExecute to the button.
 */
#include "binding/widgets/ButtonRectTransformBinder.h"

#include <utility>
#include "engine/object/RectTransform.h"

#include "binding/widgets/ButtonBinder.h"
#include "engine/ui/CustomButton.h"
#include "engine/ui/DragImage.h"
#include "engine/ui/UIWindowBase.h"

namespace binding {

void ButtonRectTransformBinder::Start() {
    button_ =
        engine::Ref<engine::Button>(RequireComponent<engine::Button>("Require Button Component"));
    if (!button_)
        return;
    binding_ = MakeBinding(path, this, "Command", Binding::ControlFlags::ResetTargetValue);
    if (!pressReleasePath.empty())
        pressReleaseBinding_ = MakeBinding(pressReleasePath, this, "PressReleaseCommand",
                                           Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();

    // A press is never swallowed: only the click or release that ends a drag is.
    ListenToPress(*this, *button_, pressInput, [this] {
        // With pressInput set, the short circuit skips SwallowAfterDrag, so a pending drag flag is
        // left for the release listener to consume.
        if (pressInput || !SwallowAfterDrag())
            Run(binding_, command_);
    });
    if (auto* custom = dynamic_cast<engine::CustomButton*>(button_.Get()); custom && pressInput)
        Own(custom->onPressRelease.AddListener([this] {
            if (!SwallowAfterDrag())
                Run(pressReleaseBinding_, pressReleaseCommand_);
        }));
    if (auto* window = GetComponent<engine::UIWindowBase>())
        Own(window->onDragStart.AddListener([this] { isDrag_ = true; }));
    if (auto* dragImage = GetComponent<engine::DragImage>())
        Own(dragImage->dragBeginAction.Subscribe([this](engine::DragImage&) { isDrag_ = true; }));
}

void ButtonRectTransformBinder::Run(const std::shared_ptr<Binding>& binding,
                                    const std::shared_ptr<IRectTransformCommand>& command) {
    // CanExecute is asked again here because the interactable flag only reflects the last Update.
    if (binding && binding->IsBound() && command && command->CanExecute())
        command->Execute(GetGameObject().GetRectTransform());
}

bool ButtonRectTransformBinder::SwallowAfterDrag() {
    // Reads and clears in one step, so one drag blocks one input: with isDrag_ true the first call
    // returns true, the second false.
    return std::exchange(isDrag_, false);
}

void ButtonRectTransformBinder::Mirror(const std::shared_ptr<Binding>& binding,
                                       const std::shared_ptr<IRectTransformCommand>& command) {
    // An unbound or null command leaves the flag as it stands instead of disabling the button.
    if (!binding || !binding->IsBound() || !command)
        return;
    const bool canExecute = command->CanExecute();
    if (button_->Interactable() != canExecute) {
        button_->SetInteractable(canExecute);
        interactableEvent.Invoke();
    }
}

void ButtonRectTransformBinder::Update() {
    if (!button_)
        return;
    Mirror(binding_, command_);
    Mirror(pressReleaseBinding_, pressReleaseCommand_);
}

}  // namespace binding
