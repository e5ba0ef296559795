#pragma once

#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "data/localization/Language.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

namespace ui {

// Per-language font settings for texts (a data asset, "TextStyle"): each group names the
// languages it serves and their style. ApplyStyle puts the current language's style on a
// text; the colour, the font style and best-fit sizing only when enabled.
class TextStyle : public engine::DataAsset {
public:
    struct Style {
        std::string font;
        int fontSize = 14;
        int resizeMinSize = 10;
        int resizeMaxSize = 40;
        engine::FontStyle fontStyle = engine::FontStyle::Normal;
        engine::Color color = engine::Color::White();

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("font", &Style::font),
                                   engine::Field("fontSize", &Style::fontSize),
                                   engine::Field("resizeMinSize", &Style::resizeMinSize),
                                   engine::Field("resizeMaxSize", &Style::resizeMaxSize),
                                   engine::Field("fontStyle", &Style::fontStyle),
                                   engine::Field("color", &Style::color));
        }
    };

    struct Group {
        data::LanguageFlag languageFlag = data::LanguageFlag::None;
        Style style;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("languageFlag", &Group::languageFlag),
                                   engine::Field("style", &Group::style));
        }
    };

    bool enableColor = false;
    bool enableFontStyle = false;
    bool enableResize = false;
    std::vector<Group> groups;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableColor", &TextStyle::enableColor),
                               engine::Field("enableFontStyle", &TextStyle::enableFontStyle),
                               engine::Field("enableResize", &TextStyle::enableResize),
                               engine::Field("groups", &TextStyle::groups));
    }

    // Builds the style of each language from the groups.
    void OnEnable() override;
    // Without a style for the current language: the warning "Invalid language {0}" and the
    // text stays as it is.
    void ApplyStyle(engine::Text& text) const;

    const Style* StyleOf(data::Language language) const;

private:
    std::unordered_map<data::Language, Style> styleDictionary;
};

}  // namespace ui
