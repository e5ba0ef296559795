#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/scene/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
ENGINE_ENUM(InputContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password)

enum class InputLineType { SingleLine, MultiLineSubmit, MultiLineNewline };
ENGINE_ENUM(InputLineType, SingleLine, MultiLineSubmit, MultiLineNewline)

// An editable text. A click focuses it; while focused, typed text (EventSystem::
// ProcessTextInput) is appended character by character, each passing the content type,
// the character limit (in characters) and the validator, and editing keys erase the last
// character, submit or cancel (back to the text at focus). Losing focus (submit, cancel,
// selecting something else) raises onEndEdit. The shown text goes to `textComponent`
// (asterisks for passwords); `placeholder` shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    // Gets the text so far, the index the character goes to and the character; returns the
    // character to insert (possibly another one), or 0 to refuse it.
    using Validator =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;
    Validator onValidateInput;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; raises onValueChanged when it changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type);
    InputLineType LineType() const { return lineType_; }
    void SetLineType(InputLineType type) { lineType_ = type; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;
    bool IsEditingText() const override { return focused_; }

    static constexpr auto DeclaredFields() {
        using F = InputField;
        return std::tuple_cat(
            Selectable::DeclaredFields(),
            std::make_tuple(
                Field("textComponent", &F::textComponent_), Field("placeholder", &F::placeholder_),
                Field("text", &F::text_), Field("characterLimit", &F::characterLimit_),
                Field("contentType", &F::contentType_), Field("lineType", &F::lineType_),
                Field("readOnly", &F::readOnly_), Field("onValueChanged", &F::onValueChanged),
                Field("onEndEdit", &F::onEndEdit)));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    bool Accepts(char32_t c) const;
    void Insert(char32_t c);
    void UpdateDisplay();

    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;  // 0: no limit
    InputContentType contentType_ = InputContentType::Standard;
    InputLineType lineType_ = InputLineType::SingleLine;
    bool readOnly_ = false;

    bool focused_ = false;
    std::string textAtFocus_;
};

}  // namespace engine
