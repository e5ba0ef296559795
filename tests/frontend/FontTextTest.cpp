// Texts measured and drawn with the real font.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/system/LogCapture.h"
#include "engine/system/TempFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTestSupport.h"
#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawing.h"
#include "frontend/GlyphRunCache.h"
#include "frontend/SoftwareSurface.h"
#include "frontend/TextureCache.h"
#include "frontend/UiDrawer.h"
#include "support/SourceTree.h"

namespace {

using namespace engine;
using namespace engine::testing;

// Counts the vertices each rebuild of its text hands to mesh modifiers.
class VertexCounter : public Component, public IMeshModifier {
public:
    // Holds the count of the latest rebuild only, not a running total.
    void ModifyMesh(VertexHelper& vertices) override { seen = vertices.Count(); }
    size_t seen = 0;
};

// Base for tests that lay out text with the shipped fonts. Expected values are computed from the
// same font library that the layout uses, so the tests state relations between measurement and
// layout instead of fixed pixel widths.
class FontTextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        std::string error;
        // A failure here leaves canvas_ null, but GoogleTest then skips the test body, so no test
        // goes on to use it.
        ASSERT_TRUE(fonts_.Load(testsupport::ShippedAssetsDir(), error)) << error;
        canvas_ = &MakeCanvas("Canvas");
    }
    // The label is centred on the screen: a size of 800 x 100 covers x 100..900 and y 450..550,
    // which the drawing tests rely on.
    Text& MakeText(const std::string& content, Vector2 size, int fontSize) {
        Text& text = MakeRect("Label", *canvas_, {}, size).AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }

    // Adds up the single advances of the default face with no adjustment between neighbouring
    // characters. An empty string has width 0.
    float Width(std::u32string_view s, float size) {
        float w = 0;
        for (char32_t c : s)
            w += fonts_.library->Advance(TextFace{"Default"}, c, size);
        return w;
    }

    TestFonts fonts_;
    GameObject* canvas_ = nullptr;
};

TEST_F(FontTextTest, AdvancesAreTheFontsAndTheMeshKeepsSixVerticesACharacter) {
    const TextFace face{"Default"};
    // Proportional: a CJK character is full width, "i" narrower than "W".
    EXPECT_NEAR(fonts_.library->Advance(face, U'火', 40), 40, 4);
    // Compares two letters instead of naming widths, which is enough to show that the face is
    // proportional.
    EXPECT_LT(fonts_.library->Advance(face, U'i', 40), fonts_.library->Advance(face, U'W', 40));
    // Tags count as characters too: 3 + 2 + 4 for the bold part and 6 for the rest make 15, hence
    // 90 vertices. The text ends in plain letters, so no closing tag trails behind the last
    // laid-out character and both counts agree.
    Text& text = MakeText("<b>Hi</b> 火车 go", {800, 100}, 40);
    auto& counter = text.GetGameObject().AddComponent<VertexCounter>();
    Engine::Get().Step(1.0 / 60);
    (void)UiDrawList::Collect();
    EXPECT_EQ(counter.seen, 6 * text.Characters().size());
    EXPECT_EQ(text.LaidOutCharacterCount(), static_cast<int>(text.Characters().size()));
}

TEST_F(FontTextTest, WrappingBreaksWhereTheFontsWidthsSay) {
    // Words are measured with the font: the first line holds as many words as fit.
    const std::u32string words[] = {U"Trains", U"race", U"round", U"the", U"arena", U"火车"};
    const float size = 30;
    const float space = fonts_.library->Advance(TextFace{"Default"}, U' ', size);
    // Wide enough for the first three words plus 2 units of slack, so that rounding does not push
    // "round" to the next line.
    const float width = Width(U"Trains race round", size) + 2;
    Text& text = MakeText("Trains race round the arena 火车", {width, 400}, 30);
    const auto& chars = text.Characters();
    text.SetAlignment(TextAnchor::UpperLeft);
    // Predict the lines from the font's advances.
    int expectedLines = 1;
    float pen = 0;
    // A greedy fill, one word at a time. The space is added after each word but is not part of the
    // test for that word, so a space at the end of a line never causes a break.
    for (const auto& w : words) {
        const float ww = Width(w, size);
        // Requiring pen > 0 keeps a word wider than the whole line from adding an empty line in
        // front of it.
        if (pen > 0 && pen + ww > width) {
            ++expectedLines;
            pen = 0;
        }
        pen += ww + space;
    }
    EXPECT_EQ(text.LineCount(), expectedLines);
    // Guards the prediction itself: had everything fitted on one line, the comparison above would
    // say nothing about wrapping.
    EXPECT_GE(expectedLines, 2);
    // Characters, not bytes: the two Chinese ones take three bytes each in UTF-8 but count once.
    EXPECT_EQ(chars.size(), 30u);
}

TEST_F(FontTextTest, BestFitPicksTheLargestSizeTheFontFitsOnOneLine) {
    const std::u32string word = U"Leaderboard";
    Text& text = MakeText("Leaderboard", {300, 80}, 20);
    text.SetBestFit(true);
    text.SetBestFitSizes(10, 60);
    int expected = 10;
    // Searches downwards, so the first size that fits is the largest; 10 remains if none does.
    // Even size 60 needs only 72 of the 80 units of height, so the width alone decides here.
    for (int s = 60; s > 10; --s)
        if (Width(word, static_cast<float>(s)) <= 300 && s * 1.2f <= 80) {
            expected = s;
            break;
        }
    EXPECT_EQ(text.FontSizeUsed(), expected);
    EXPECT_EQ(text.LineCount(), 1);
}

// Draws the UI into a picture with SDL's software renderer.
class FontDrawTest : public FontTextTest {
protected:
    void SetUp() override {
        FontTextTest::SetUp();
        ASSERT_TRUE(screen_.Ready());
    }

    void DrawUi() {
        // The step brings the UI up to date before its draw items are collected below.
        Engine::Get().Step(1.0 / 60);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The caches, the batch and the drawer live for this call only, so each draw starts with
        // empty caches. The font library belongs to the fixture and carries its open faces from
        // one draw to the next.
        frontend::TextureCache textures(renderer_);
        frontend::GlyphRunCache runs(renderer_, *fonts_.library);
        frontend::GeometryBatch batch(renderer_);
        frontend::UiDrawer drawer(batch, textures, fonts_.library.get(), &runs);
        const frontend::TargetMapping mapping{0, 0, 1, 1000};
        for (const UiDrawItem& item : UiDrawList::Collect())
            drawer.Draw(item, mapping);
        // Geometry may still be waiting in the batch, so it is flushed before the frame is
        // presented. Presenting makes SDL carry out its queued commands, after which the surface
        // can be read.
        batch.Flush();
        SDL_RenderPresent(renderer_);
    }

    // Lit pixels in an engine-screen rectangle (bottom-left origin).
    int LitPixels(float x0, float y0, float x1, float y1) const {
        int lit = 0;
        const auto* pixels = static_cast<const Uint8*>(surface_->pixels);
        // Surface rows run downwards from the top, so y is flipped: engine y 100..140 becomes rows
        // 860..899. The pitch steps between rows and each pixel takes four bytes, of which one is
        // tested; that is enough for white text on black.
        for (int y = static_cast<int>(1000 - y1); y < static_cast<int>(1000 - y0); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
                if (pixels[y * surface_->pitch + x * 4] > 100)
                    ++lit;
        return lit;
    }

    // Must stay declared before the two pointers below: members are initialised in declaration
    // order, and both initialisers call into screen_. The pointers are borrowed from it.
    SoftwareSurface screen_{1000, 1000};
    SDL_Surface* surface_ = screen_.Surface();
    SDL_Renderer* renderer_ = screen_.Renderer();
};

TEST_F(FontDrawTest, MixedChineseAndLatinTextDrawsGlyphsInEachCharactersBox) {
    Text& text = MakeText("火车 Arena", {800, 100}, 60);
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleLeft);
    DrawUi();
    // The label spans x 100..900, y 450..550; each part lights pixels where it stands.
    const float cjk = Width(U"火车", 60);
    EXPECT_GT(LitPixels(100, 450, 100 + cjk, 550), 200);
    // Starts 20 pixels past the Chinese characters, so their light cannot be counted as that of
    // the Latin part.
    EXPECT_GT(LitPixels(100 + cjk + 20, 450, 100 + Width(U"火车 Arena", 60), 550), 200);
    // Leaves 5 pixels past the measured end, then expects nothing lit up to the label's right
    // edge.
    EXPECT_EQ(LitPixels(100 + Width(U"火车 Arena", 60) + 5, 450, 900, 550), 0);
}

TEST_F(FontDrawTest, ARotatedTextTurnsWithItsRectangle) {
    // Upright the label lies across the middle; turned a quarter it stands along it, and
    // half a turn puts its start on the right.
    Text& text = MakeText("Arena Arena", {800, 100}, 60);
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleLeft);
    Transform& transform = text.GetGameObject().GetTransform();
    const float width = Width(U"Arena Arena", 60);
    // A quarter turn about the centre takes the label's left end from x = 100 to y = 100, so the
    // text now runs upwards within x 450..550.
    transform.SetLocalEulerAngles({0, 0, 90});
    DrawUi();
    // Its first and last letters: the run stands the whole way, not squeezed about its middle.
    EXPECT_GT(LitPixels(450, 100, 550, 140), 100);
    // The last 40 pixels of the run, whose top end is at y = 100 + width.
    EXPECT_GT(LitPixels(450, 100 + width - 40, 550, 100 + width), 100);
    EXPECT_EQ(LitPixels(0, 0, 1000, 90), 0);
    EXPECT_EQ(LitPixels(0, 560, 440, 1000), 0);
    // Half a turn puts the start at x = 900 and the text runs leftwards, to 900 - width.
    transform.SetLocalEulerAngles({0, 0, 180});
    DrawUi();
    EXPECT_GT(LitPixels(900 - width, 450, 900, 550), 400);
    EXPECT_EQ(LitPixels(0, 0, 890 - width, 1000), 0);
}

TEST_F(FontDrawTest, AMissingGlyphDrawsAnEmptyBox) {
    const char32_t missing = U'\U0001F682';  // a locomotive: not in the font
    // A precondition: with a font that has this glyph, the test would not reach the missing-glyph
    // path at all.
    ASSERT_FALSE(fonts_.library->HasGlyph(TextFace{"Default"}, missing));
    // The UTF-8 bytes of the character above.
    Text& text = MakeText("\xF0\x9F\x9A\x82", {800, 100}, 60);
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleLeft);
    DrawUi();
    // Its box is MissingGlyphAdvance wide: an outline lights, its middle stays dark.
    const float w = frontend::FontLibrary::MissingGlyphAdvance * 60;
    EXPECT_GT(LitPixels(100, 450, 100 + w, 550), 100);
    // Samples the middle fifth of the box's width and 20 units about its centre line, well inside
    // the outline.
    EXPECT_EQ(LitPixels(100 + w * 0.4f, 490, 100 + w * 0.6f, 510), 0);
}

TEST(FontLibraryTest, AFontThatFailedToOpenIsTriedAgainLater) {
    TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "Fonts");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it. Title names a font file that does not exist yet, and the fallback is an
    // absolute path, so the test needs that font installed on the machine.
    std::ofstream(assets.Path() / "Fonts/Fonts.json")
        << R"({"fallback": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
               "fonts": {"Title": "Late.ttf"}})";
    // Created before the fonts load, so warnings from loading or from the first request are both
    // counted.
    LogCapture log;
    TestFonts fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(assets.Path(), error)) << error;
    const TextFace title{"Title"};
    // Asks the library afresh each time, so a change of the font behind the title shows up in the
    // name.
    auto family = [&] {
        TTF_Font* font = fonts.library->Font(title, 20);
        return std::string(font ? TTF_FontFaceFamilyName(font) : "none");
    };
    EXPECT_EQ(family(), "WenQuanYi Micro Hei");  // the fallback stands in
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    // The file turns up (say, file descriptors were short): a later request opens it.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               assets.Path() / "Fonts/Late.ttf");
    std::string last;
    // Only the last answer counts: a new attempt may come some requests after the file appears,
    // and need not happen on each one.
    for (int i = 0; i < 1000; ++i)
        last = family();
    EXPECT_EQ(last, "DejaVu Sans");
    // Still the one warning from the first failure: neither later attempts nor the successful one
    // add another.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(FontDrawTest, AScalingTextKeepsOneFaceOpenWhateverSizesItAsksFor) {
    // Counts this process's open file descriptors through /proc, which ties the test to Linux. The
    // iterator's own descriptor is included in each count, so it cancels out.
    auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    Text& text = MakeText("Ready? Go!", {800, 100}, 60);
    text.SetColor(Color::White());
    // One draw at full size first, so the face is already open when the two reference counts are
    // taken.
    DrawUi();
    const size_t faces = fonts_.library->OpenFaceCount();
    const auto files = openFiles();
    int lit = 0;
    // Sixty scales from 1/60 up to exactly 1. A face opened for each size would show in both
    // counts afterwards.
    for (int frame = 1; frame <= 60; ++frame) {
        const float scale = frame / 60.0f;
        text.GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
        DrawUi();
        lit = LitPixels(100, 450, 900, 550);
    }
    EXPECT_GT(lit, 200);  // drawn at its full size in the end
    EXPECT_EQ(fonts_.library->OpenFaceCount(), faces);
    // One descriptor of slack is allowed, far fewer than the sixty sizes drawn.
    EXPECT_LE(openFiles(), files + 1);
}

}  // namespace
