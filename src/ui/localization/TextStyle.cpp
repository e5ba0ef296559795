/*
 * Expands the language flags of the groups into one style per language, then copies the current
 * language's style onto a text widget. OnEnable has to run before ApplyStyle: the lookup reads
 * only the expanded map, so a change to the groups counts from the next OnEnable.
 */
#include "ui/localization/TextStyle.h"

#include "core/Format.h"
#include "data/localization/Localization.h"
#include "engine/system/Log.h"

namespace ui {

void TextStyle::OnEnable() {
    styleDictionary.clear();
    // The first group that names a language wins: emplace keeps the existing entry, and a later
    // group only causes the warning.
    for (const Group& group : groups)
        for (data::Language language : data::Localization::ConvertLanguageFlag(group.languageFlag))
            if (!styleDictionary.emplace(language, group.style).second)
                engine::Log::Warning(core::Format("Language {0} has more than one style",
                                                  engine::EnumToString(language)));
}

// The pointer leads into the map and is void once OnEnable clears it.
const TextStyle::Style* TextStyle::StyleOf(data::Language language) const {
    const auto it = styleDictionary.find(language);
    return it == styleDictionary.end() ? nullptr : &it->second;
}

void TextStyle::ApplyStyle(engine::Text& text) const {
    const data::Language language = data::Localization::Instance().Language();
    const Style* style = StyleOf(language);
    if (!style) {
        engine::Log::Warning(core::Format("Invalid language {0}", engine::EnumToString(language)));
        return;
    }
    text.SetFontSize(style->fontSize);
    text.SetFont(style->font);
    if (enableResize) {
        text.SetBestFit(true);
        text.SetBestFitSizes(style->resizeMinSize, style->resizeMaxSize);
    }
    if (enableColor)
        text.SetColor(style->color);
    if (enableFontStyle)
        text.SetStyle(style->fontStyle);
}

}  // namespace ui
