/*
 * Checks text layout, rich-text parsing and inline pictures against numbers worked out by hand.
 * The expected values rest on simple metrics: a character is half the font size wide and a line is
 * 1.2 times the font size high. Texts hang at the centre of the canvas made in SetUp, and the mesh
 * tests read either the text's own mesh or the copy that MeshRecorder takes during a rebuild.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// Sees every rebuilt text mesh, as an inline-emoticon effect would.
class MeshRecorder : public Component, public IMeshModifier {
public:
    void ModifyMesh(VertexHelper& vertices) override {
        // Each rebuild replaces the previous copy, so after a frame this holds the latest mesh
        // only, while the counter tells how many rebuilds there were.
        seen = vertices.Vertices();
        ++rebuilds;
    }
    std::vector<UIVertex> seen;
    int rebuilds = 0;
};

class UiTextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = &MakeCanvas("Canvas");
    }
    Text& MakeText(Vector2 size, int fontSize, const std::string& content) {
        GameObject& go = MakeRect("Text", *canvas_, {}, size);
        auto& text = go.AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(UiTextTest, MeshHookSeesSixVerticesPerSourceCharacterInQuadOrder) {
    // The placeholder form inline emoticons use: an invisible quad inside a colour tag.
    const std::string content = "Hi <color=\"#00000000\"><quad name=smile size=40 /></color>!";
    Text& text = MakeText({300, 100}, 20, content);
    text.SetColor(Color(0, 0, 1, 1));
    // The text, its colour and the recorder are all in place before the frame, so a single rebuild
    // covers them.
    auto& recorder = text.GetGameObject().AddComponent<MeshRecorder>();
    Frame();

    const size_t chars = content.size();  // plain ASCII: one character per byte
    ASSERT_EQ(recorder.seen.size(), 6 * chars) << "markup, spaces and all";
    EXPECT_EQ(recorder.rebuilds, 1);
    // Rebuilds a character's rectangle from its six vertices. They run top-left, top-right,
    // bottom-right, then bottom-right, bottom-left, top-left: two triangles sharing a diagonal.
    auto box = [&](size_t index) {
        const UIVertex* v = &recorder.seen[6 * index];
        EXPECT_EQ(v[0].position, v[5].position) << "top-left twice, char " << index;
        EXPECT_EQ(v[2].position, v[3].position) << "bottom-right twice, char " << index;
        EXPECT_EQ(v[0].position.y, v[1].position.y) << "top edge, char " << index;
        EXPECT_EQ(v[0].position.x, v[4].position.x) << "left edge, char " << index;
        return Rect::MinMaxRect(v[4].position.x, v[4].position.y, v[2].position.x, v[0].position.y);
    };
    // The rectangle is (-150, -50)..(150, 50); the quad makes the line 1.2 x 40 = 48 high,
    // so boxes are centred on y = 50 - 24 = 26.
    EXPECT_EQ(box(0), Rect::MinMaxRect(-150, 16, -140, 36)) << "H";
    // Index 2 starts after "Hi", two characters of 10 each: -150 + 20 = -130. The box is 20 high
    // about y = 26, hence 16..36.
    EXPECT_EQ(box(2), Rect::MinMaxRect(-130, 16, -120, 36)) << "the space";
    const size_t quad = 3 + 19;  // the '<' of "<quad" follows the 19-character colour tag
    // The quad starts after "Hi " at -150 + 30 = -120 and is 40 x 40 about y = 26, so it spans
    // 6..46. The "!" continues at its right edge, -80.
    EXPECT_EQ(box(quad), Rect::MinMaxRect(-120, 6, -80, 46));
    EXPECT_EQ(box(chars - 1), Rect::MinMaxRect(-80, 16, -70, 36)) << "!";
    const Rect tag = box(3);
    EXPECT_EQ(tag.width, 0.0f);
    EXPECT_EQ(tag.height, 0.0f) << "markup takes no room";
    EXPECT_EQ(recorder.seen[0].color, Color(0, 0, 1, 1));
    // The surrounding tag makes the quad transparent, yet it keeps its room in the line.
    EXPECT_EQ(recorder.seen[6 * quad].color.a, 0.0f);
}

TEST_F(UiTextTest, TruncatedLinesEndTheVertexStreamAfterTheLastLaidOutCharacter) {
    // Font 10: 5 per character, lines 12 high; 8 characters fit a line of 40.
    Text& text = MakeText({40, 15}, 10, "one two three");
    // Two lines need 24 and the box is 15 high, so "three" is cut off. That leaves 6 x 8 = 48
    // vertices.
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_EQ(text.LaidOutCharacterCount(), 8) << "\"one two \"";
    EXPECT_EQ(text.Mesh().size(), 48u);

    // With overflow allowed, the second line stays although it does not fit, and all 13 characters
    // get vertices.
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_EQ(text.Mesh().size(), 6u * 13);

    // The opening tag has 11 characters and "ab" has 2, which makes 13 again; the 8 of the closing
    // tag are left out.
    text.SetText("<color=red>ab</color>");
    EXPECT_EQ(text.Mesh().size(), 6u * 13) << "the closing tag after the last character has none";
}

TEST_F(UiTextTest, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        Vector2 box;
        HorizontalWrapMode wrap;
        int expected;
    };
    // In the wrapped case, size 25 makes characters 12.5 wide, so 8 fit in 100 and the ten take
    // two lines of 30 each, exactly 60. The text has no spaces, so the break falls inside the
    // word.
    const Case cases[] = {
        {{300, 30}, HorizontalWrapMode::Overflow, 25},   // 1.2 x s <= 30
        {{100, 100}, HorizontalWrapMode::Overflow, 20},  // 10 x 0.5 x s <= 100
        {{100, 60}, HorizontalWrapMode::Wrap, 25},       // two lines of 1.2 x 25; 26 needs 62.4
        {{10, 10}, HorizontalWrapMode::Overflow, 8},     // nothing fits: the minimum
    };
    for (const Case& c : cases) {
        Text& text = MakeText(c.box, 14, "abcdefghij");
        text.SetHorizontalOverflow(c.wrap);
        text.SetBestFit(true);
        text.SetBestFitSizes(8, 40);
        EXPECT_EQ(text.FontSizeUsed(), c.expected) << c.box.x << " x " << c.box.y;
        text.GetGameObject().SetActive(false);
    }
}

TEST_F(UiTextTest, RichTextRecognisesItsTagsAndShowsAnythingElseAsText) {
    struct Case {
        const char* text;
        int markup;
        int glyphs;
    };
    // Markup counts the characters of recognised tags: 3 + 4 + 3 + 4 = 14 in the first case. The
    // space there is neither markup nor glyph, which leaves 4 + 1 = 5 glyphs. A tag with an
    // unknown name, a bad value or no opening partner counts as glyphs throughout.
    const Case cases[] = {
        {"<b>bold</b> <i>x</i>", 14, 5},
        {"<size=30>big</size><color=#0f0>g</color>", 36, 4},
        {"<unknown>x", 0, 10},
        {"</b>stray", 0, 9},
        {"<color=nope>x</color>", 0, 21},
        {"a<quad name=icon/>b", 16, 2},  // plus the quad itself
        {"\xff<b>", 3, 1},               // a stray byte is one character
    };
    for (const Case& c : cases) {
        int markup = 0, glyphs = 0;
        for (const TextChar& ch : ParseRichText(c.text, true)) {
            // Each comparison adds 0 or 1.
            markup += ch.kind == TextCharKind::Markup;
            glyphs += ch.kind == TextCharKind::Glyph;
        }
        EXPECT_EQ(markup, c.markup) << c.text;
        EXPECT_EQ(glyphs, c.glyphs) << c.text;
    }
    EXPECT_EQ(ParseRichText("<b>x</b>", false).size(), 8u) << "rich text off: all plain";
}

TEST_F(UiTextTest, TextPicLaysAnImageOverEachQuad) {
    WriteAsset("Icons/coin.png", "");
    GameObject& go = MakeRect("Pic", *canvas_, {}, {300, 100});
    auto& pic = go.AddComponent<TextPic>();
    pic.SetFontSize(20);
    Sprite star("star");
    pic.icons.push_back({"star", &star});
    pic.SetText("a<quad name=star size=30/>b<quad name=missing/>");
    Frame();

    std::vector<Image*> shown = pic.ShownIcons();
    // The quad without a sprite still gets an image, kept disabled, so both entries are listed in
    // text order.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetSprite(), &star);
    EXPECT_FALSE(shown[1]->Enabled()) << "no sprite of that name";
    EXPECT_TRUE(log_.Contains(LogType::Warning, "missing"));
    // The star quad: after "a" (10 wide) at the left edge -150, 30 x 30.
    const Rect r = shown[0]->GetGameObject().GetRectTransform()->WorldRect();
    // The canvas centre, 500, plus the text's left edge, -150, plus the 10 of "a" gives 360.
    EXPECT_NEAR(r.XMin(), 500 - 150 + 10, 1e-3f);
    EXPECT_NEAR(r.width, 30, 1e-3f);
    EXPECT_NEAR(r.height, 30, 1e-3f);
    EXPECT_FALSE(shown[0]->RaycastTarget());

    pic.SetText("no pictures");
    Frame();
    EXPECT_TRUE(pic.ShownIcons().empty());
}

}  // namespace
}  // namespace engine::testing
