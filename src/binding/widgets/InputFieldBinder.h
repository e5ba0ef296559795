#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Value.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/InputField.h"

namespace binding {

// Ties the input field on its object to a source text, written back on every change
// (`updateSourceTrigger` ValueChanged) or when editing ends (EditEnd); with
// `validateInputPath`, a source validator (a boxed engine::InputField::Validator) checks
// each typed character.
class InputFieldBinder : public Binder {
public:
    DECLARE_PROPERTIES(InputFieldBinder) {
        CORE_PROPERTY(Text);
        CORE_PROPERTY(ValidateInput);
    }

    enum class UpdateSourceTrigger : int32_t { ValueChanged = 0, EditEnd = 1 };

    std::string textPath;
    std::string validateInputPath;
    UpdateSourceTrigger updateSourceTrigger = UpdateSourceTrigger::ValueChanged;

    // The field's text; null writes the empty text.
    std::string Text() const;
    void SetText(std::string text);
    const core::Value& ValidateInput() const { return validateInput_; }
    void SetValidateInput(core::Value validator);

    void Start() override;

    static constexpr auto DeclaredFields() {
        using B = InputFieldBinder;
        return std::make_tuple(engine::Field("textPath", &B::textPath),
                               engine::Field("validateInputPath", &B::validateInputPath),
                               engine::Field("updateSourceTrigger", &B::updateSourceTrigger));
    }

private:
    engine::Ref<engine::InputField> field_;
    core::Value validateInput_;
};

ENGINE_ENUM(InputFieldBinder::UpdateSourceTrigger, ValueChanged, EditEnd)

}  // namespace binding

CORE_TYPE_NAME(binding::InputFieldBinder, "Vorrel.DataBinding.InputFieldBinder");
