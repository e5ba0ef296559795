/*
 * Edits a UTF-8 string at its end: typed characters are appended and backspace removes the last
 * one. OnTextInput passes each character to Insert, which checks limit, content type and the
 * optional callback before Set stores the text, refreshes the display and raises onValueChanged.
 * Typing and edit keys count only while focused_ is set, between ActivateInputField and
 * DeactivateInputField, and the latter raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
    if (characterLimit_ > 0) {
        std::vector<char32_t> chars = DecodeUtf8(text);
        // The limit counts decoded characters, not bytes, so the cut cannot split a multi-byte
        // sequence.
        if (static_cast<int>(chars.size()) > characterLimit_) {
            chars.resize(characterLimit_);
            text = EncodeUtf8(chars);
        }
    }
    // Equal text raises no event, but the display is still refreshed.
    if (text == text_) {
        UpdateDisplay();
        return;
    }
    text_ = std::move(text);
    UpdateDisplay();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Runs the current text through the new limit, which notifies listeners only if it was
    // shortened.
    Set(text_, true);
}

void InputField::SetContentType(InputContentType type) {
    contentType_ = type;
    UpdateDisplay();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Text* shown = textComponent_.Get()) {
        // One asterisk per character rather than per byte, so a two-byte letter shows as one.
        if (contentType_ == InputContentType::Password)
            shown->SetText(std::string(DecodeUtf8(text_).size(), '*'));
        else
            shown->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get())
        placeholder->SetEnabled(text_.empty());
}

bool InputField::Accepts(char32_t c) const {
    const std::vector<char32_t> chars = DecodeUtf8(text_);
    switch (contentType_) {
        case InputContentType::IntegerNumber:
            // Input goes to the end, so a minus sign can lead only while the text is empty: "-5"
            // can be typed, "5-" cannot.
            return IsDigit(c) || (c == '-' && chars.empty());
        case InputContentType::DecimalNumber:
            if (c == '.')
                for (char32_t existing : chars)
                    if (existing == '.')
                        return false;
            return IsDigit(c) || c == '.' || (c == '-' && chars.empty());
        case InputContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c);
        // Other types take everything except control characters below 0x20, with newline let
        // through for multi-line fields.
        default:
            return c >= 0x20 || c == '\n';
    }
}

void InputField::Insert(char32_t c) {
    const int count = static_cast<int>(DecodeUtf8(text_).size());
    if (characterLimit_ > 0 && count >= characterLimit_)
        return;
    if (!Accepts(c))
        return;
    if (onValidateInput) {
        // The callback gets the text, the insert position and the character. It may return a
        // different character, which is not put through Accepts again, or 0 to drop it.
        c = onValidateInput(text_, count, c);
        if (c == 0)
            return;
    }
    std::string next = text_;
    AppendUtf8(next, c);
    Set(std::move(next), true);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable() || readOnly_)
        return;
    // Set before selecting the object, so a call back into this method during selection returns at
    // once.
    focused_ = true;
    textAtFocus_ = text_;
    if (EventSystem::Current().CurrentSelectedGameObject() != &GetGameObject())
        EventSystem::Current().SetSelectedGameObject(&GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so deselecting or disabling the field from a handler does not
    // raise onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_)
        return;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == '\r' || c == '\n') {
            if (lineType_ == InputLineType::MultiLineNewline) {
                Insert('\n');
                continue;
            }
            // Outside multi-line newline mode a line break ends editing, and the rest of the
            // incoming text is dropped.
            DeactivateInputField();
            return;
        }
        Insert(c);
    }
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_)
        return;
    switch (key) {
        case EditKey::Backspace: {
            std::vector<char32_t> chars = DecodeUtf8(text_);
            if (!chars.empty()) {
                chars.pop_back();
                SetText(EncodeUtf8(chars));
            }
            break;
        }
        case EditKey::Submit:
            DeactivateInputField();
            break;
        case EditKey::Cancel:
            // The text from the moment of focus is put back first, so onEndEdit carries it and not
            // the abandoned edit.
            SetText(textAtFocus_);
            DeactivateInputField();
            break;
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // A field disabled in the middle of an edit still reports its text through onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
