/*
 * Holds the settings of a UI text and turns them into vertices in two cached stages: parsing the
 * source into characters, then laying those out. Setters only mark the vertices dirty; the work is
 * done on demand, when OnPopulateMesh or a query reaches CurrentLayout. Each stage compares its
 * present inputs with those it last used, so queries are current even before the mesh is rebuilt,
 * and fields written without a setter are noticed too.
 */
#include "engine/ui/Text.h"

namespace engine {

namespace {

// This comparison decides whether a cached layout is reused, so a setting left out of it could
// change without causing a new layout. Colour counts as well, since it is handed to the layout,
// whose result holds finished vertices.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.rect == b.rect && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
           a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a && a.face == b.face && a.measureVersion == b.measureVersion;
}

}  // namespace

Text::Text() {
    color_ = Color(0.196f, 0.196f, 0.196f, 1.0f);
}

// The caches need no reset here, because they check their own inputs when next used.
void Text::Changed() {
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string name) {
    font_ = std::move(name);
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    Changed();
}

void Text::SetStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetSupportRichText(bool value) {
    supportRichText_ = value;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetBestFit(bool value) {
    resizeTextForBestFit_ = value;
    Changed();
}

void Text::SetBestFitSizes(int minSize, int maxSize) {
    resizeTextMinSize_ = minSize;
    resizeTextMaxSize_ = maxSize;
    Changed();
}

// The returned reference points into the cache, so its contents change when a later call parses
// again.
const std::vector<TextChar>& Text::CachedChars() const {
    if (!cache_.charsValid || cache_.text != text_ || cache_.richText != supportRichText_) {
        cache_.chars = ParseRichText(text_, supportRichText_);
        cache_.text = text_;
        cache_.richText = supportRichText_;
        cache_.charsValid = true;
        // The layout check compares settings but not characters. Without this line, replacing one
        // text with another in the same rectangle would keep the old vertices.
        cache_.layoutValid = false;
    }
    return cache_.chars;
}

const std::vector<TextChar>& Text::Characters() {
    return CachedChars();
}

TextLayoutSettings Text::Settings() const {
    TextLayoutSettings s;
    // The rectangle is read afresh on every call, so a resize leads to a new layout without any
    // setter being called.
    s.rect = LocalRect();
    s.fontSize = fontSize_;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit_;
    s.minSize = resizeTextMinSize_;
    s.maxSize = resizeTextMaxSize_;
    s.color = color_;
    s.face = Face();
    // Makes a layout computed under a different measure version count as outdated, even if nothing
    // on this text changed.
    s.measureVersion = TextMeasure::Version();
    return s;
}

TextFace Text::Face() const {
    return {font_, fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic,
            fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic};
}

const TextLayoutResult& Text::CurrentLayout() {
    // Has to come before the test of layoutValid, because parsing new text clears that flag.
    const std::vector<TextChar>& chars = CachedChars();
    const TextLayoutSettings settings = Settings();
    if (!cache_.layoutValid || !SameSettings(settings, cache_.settings)) {
        cache_.layout = TextLayout::Layout(chars, settings);
        cache_.settings = settings;
        cache_.layoutValid = true;
    }
    return cache_.layout;
}

int Text::FontSizeUsed() {
    return CurrentLayout().fontSizeUsed;
}

int Text::LaidOutCharacterCount() {
    return CurrentLayout().laidOutCharacters;
}

int Text::LineCount() {
    return CurrentLayout().lineCount;
}

float Text::PreferredWidth() const {
    // Measures at fontSize_ even when best fit is on; the size best fit settles on is reported by
    // FontSizeUsed.
    return TextLayout::PreferredWidth(CachedChars(), fontSize_, lineSpacing_, Face());
}

float Text::PreferredHeight() const {
    // Takes the current width as an input, so with wrapping on, the width has to be final before
    // this height is meaningful.
    return TextLayout::PreferredHeight(CachedChars(), fontSize_, lineSpacing_, LocalRect().width,
                                       horizontalOverflow_ == HorizontalWrapMode::Wrap, Face());
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
    // Copies the cached vertices in their order; a rebuild with unchanged inputs does not lay the
    // text out again.
    for (const UIVertex& v : CurrentLayout().vertices)
        vertices.AddVertex(v);
}

}  // namespace engine
