#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/localization/LanguageFollower.h"
#include "ui/localization/TextStyle.h"

namespace ui {

// Fills the text widget of its object with the text of `key` in the current language (and
// the language's style, when one is set), now and at every change of language. A key
// without a text warns "Invalid key {0}" and the widget keeps what it shows.
class TextLocalize : public LanguageFollower<engine::Text> {
public:
    std::string key;
    engine::Ref<TextStyle> textStyle;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("key", &TextLocalize::key),
                               engine::Field("textStyle", &TextLocalize::textStyle));
    }

    void Refresh() override;
};

// Applies a text style to the text widget of its object at every change of language.
class TextStyleLocalize : public LanguageFollower<engine::Text> {
public:
    engine::Ref<TextStyle> textStyle;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("textStyle", &TextStyleLocalize::textStyle));
    }

    void Refresh() override;

protected:
    void OnFirstFrame() override;
};

}  // namespace ui
