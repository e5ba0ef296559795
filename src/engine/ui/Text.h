#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/fields/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

enum class HorizontalWrapMode { Wrap, Overflow };
ENGINE_ENUM(HorizontalWrapMode, Wrap, Overflow)

enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_ENUM(VerticalWrapMode, Truncate, Overflow)

// A UI text. Laid out headless with the monospace metric of TextLayout.h (advance 0.5 x
// size, line height 1.2 x size); the font is kept by name for a front end. Rich text
// (RichText.h) colours and sizes runs and reserves room for <quad> placeholders.
//
// The geometry is six vertices per source character, in source order, from the first to
// the last laid-out one: markup, spaces and line breaks included (markup and line breaks as
// six vertices at the pen position). Each character's quad is top-left, top-right,
// bottom-right, bottom-right, bottom-left, top-left. Characters cut off by truncation have
// none, so `6 x index < vertex count` tells whether a character was laid out.
class Text : public Graphic, public ILayoutElement {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const std::string& Font() const { return font_; }
    void SetFont(std::string name);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle Style() const { return fontStyle_; }
    // The font name and style as the text measure sees them.
    TextFace Face() const;
    void SetStyle(FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    bool BestFit() const { return resizeTextForBestFit_; }
    void SetBestFit(bool value);
    int BestFitMinSize() const { return resizeTextMinSize_; }
    int BestFitMaxSize() const { return resizeTextMaxSize_; }
    void SetBestFitSizes(int minSize, int maxSize);

    // Results of the current layout.
    int FontSizeUsed();
    int LaidOutCharacterCount();
    int LineCount();
    // The source characters as parsed (markup recognised when rich text is on).
    const std::vector<TextChar>& Characters();

    // Layout: the unwrapped width and the height wrapped at the current width.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Graphic::DeclaredFields(),
            std::make_tuple(Field("text", &Text::text_), Field("font", &Text::font_),
                            Field("fontSize", &Text::fontSize_),
                            Field("fontStyle", &Text::fontStyle_),
                            Field("lineSpacing", &Text::lineSpacing_),
                            Field("supportRichText", &Text::supportRichText_),
                            Field("alignment", &Text::alignment_),
                            Field("horizontalOverflow", &Text::horizontalOverflow_),
                            Field("verticalOverflow", &Text::verticalOverflow_),
                            Field("resizeTextForBestFit", &Text::resizeTextForBestFit_),
                            Field("resizeTextMinSize", &Text::resizeTextMinSize_),
                            Field("resizeTextMaxSize", &Text::resizeTextMaxSize_)));
    }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;
    const TextLayoutResult& CurrentLayout();

private:
    void Changed();
    TextLayoutSettings Settings() const;

    std::string text_;
    std::string font_ = "Default";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;

    // Parsed characters and the last layout, remade when a setting, the text or the
    // rectangle changed (fields written by a scene file count as changes until first use).
    struct Cache {
        std::string text;
        bool richText = true;
        bool charsValid = false;
        std::vector<TextChar> chars;
        bool layoutValid = false;
        TextLayoutSettings settings;
        TextLayoutResult layout;
    };
    mutable Cache cache_;
    const std::vector<TextChar>& CachedChars() const;
};

}  // namespace engine
