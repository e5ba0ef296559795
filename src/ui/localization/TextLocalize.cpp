/*
 * Looks up a key's text, or applies a language style alone, and writes it to the followed text
 * widget. A missing key, text or target ends the refresh before the widget changes.
 */
#include "ui/localization/TextLocalize.h"

#include "core/Format.h"
#include "data/localization/Localization.h"
#include "engine/system/Log.h"

namespace ui {

void TextLocalize::Refresh() {
    if (key.empty()) {
        engine::Log::Warning("Key is empty", this);
        return;
    }
    const core::OptionalString text = data::Localization::Instance().Get(key);
    if (text.IsNullOrEmpty()) {
        engine::Log::Warning(core::Format("Invalid key {0}", key), this);
        return;
    }
    if (!target)
        return;
    target->SetText(text.Value());
    // Comes after the lookup, so a key without a text leaves the font and size alone too.
    if (textStyle)
        textStyle->ApplyStyle(*target);
}

void TextStyleLocalize::OnFirstFrame() {
    if (!textStyle)
        engine::Log::Error("Text style is null", this);
}

void TextStyleLocalize::Refresh() {
    if (textStyle && target)
        textStyle->ApplyStyle(*target);
}

}  // namespace ui
