/*
 * Links an input field's text to the source and can install a validator supplied by it. Start
 * binds Text and, if a path is given, ValidateInput, then listens to one event that writes the
 * text back.
 */
#include "binding/widgets/InputFieldBinder.h"

#include "core/Format.h"

namespace binding {

void InputFieldBinder::Start() {
    field_ = engine::Ref<engine::InputField>(
        RequireComponent<engine::InputField>("Require InputField Component"));
    if (!field_)
        return;
    textBinding_ = MakeBinding(textPath, this, "Text");
    if (!validateInputPath.empty())
        MakeBinding(validateInputPath, this, "ValidateInput",
                    Binding::ControlFlags::ResetTargetValue);
    AddBindingsToContext();
    // The event is chosen once here, so changing updateSourceTrigger after Start has no effect.
    auto& event = updateSourceTrigger == UpdateSourceTrigger::EditEnd ? field_->onEndEdit
                                                                      : field_->onValueChanged;
    Own(event.AddListener([this](const std::string&) { WriteBack(textBinding_); }));
}

std::string InputFieldBinder::Text() const {
    return field_ ? field_->GetText() : std::string();
}

void InputFieldBinder::SetText(std::string text) {
    if (field_)
        field_->SetText(std::move(text));
}

void InputFieldBinder::SetValidateInput(core::Value validator) {
    validateInput_ = std::move(validator);
    if (!field_)
        return;
    // The old validator is removed first, so a null or wrongly typed value leaves the field
    // without one instead of keeping the previous callback.
    field_->onValidateInput = nullptr;
    if (validateInput_.IsNull())
        return;
    if (const auto* callback = validateInput_.Boxed<engine::InputField::Validator>())
        field_->onValidateInput = *callback;
    else
        engine::Log::Error(
            core::Format("Convert to InputField.OnValidateInput failed. delegate={0}",
                         validateInput_.ToString()),
            this);
}

}  // namespace binding
