/*
 * Turns a bound value into the text of a widget. Start finds the widget through the virtual
 * FindText, which lets TextPicBinder reuse the rest, and binds the path to the Text property.
 * SetText then stores each value and shows what Shown makes of it.
 */
#include "binding/widgets/TextBinder.h"

#include "core/Format.h"
#include "engine/ui/TextPic.h"

namespace binding {

namespace {

// Every backslash followed by n becomes a line break.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds check comes before the look at the next character; a backslash at the very
        // end is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> TextBinder::Shown(const core::Value& value,
                                             const std::string& formatString,
                                             const engine::Object* context) {
    if (value.IsNull())
        return std::nullopt;
    // Only the value's text is converted here; a backslash-n pair in `formatString` is not.
    std::string text = WithLineBreaks(value.ToString());
    if (formatString.empty())
        return text;
    // The text fills {0}: "Gold: {0}" with the value 5 gives "Gold: 5".
    if (auto formatted = core::TryFormat(formatString, text))
        return formatted;
    engine::Log::Warning("Invalid format string " + formatString, context);
    return text;
}

engine::Text* TextBinder::FindText() {
    return RequireComponent<engine::Text>("Require Text Component");
}

engine::Text* TextPicBinder::FindText() {
    return RequireComponent<engine::TextPic>("Require Text Component");
}

void TextBinder::Start() {
    text_ = engine::Ref<engine::Text>(FindText());
    if (!text_)
        return;
    MakeBinding(path, this, "Text");
    AddBindingsToContext();
}

void TextBinder::SetText(core::Value value) {
    // Stored even without a widget or for null, so Text() returns the last value set, which may
    // differ from what is on screen.
    value_ = std::move(value);
    if (!text_)
        return;
    if (auto shown = Shown(value_, formatString, this))
        text_->SetText(std::move(*shown));
}

}  // namespace binding
