/*
 * Checks how an EmojiEffect turns the quad placeholders of a Text into child Images laid over
 * those quads. The tests build a label, mostly through MakeText, run two frames with Settle, and
 * then look at the effect's Tags, the child images, the text mesh or the log. MakeText keeps its
 * label in text_, which ShownImages and Quad read, so it has to run before them. Tests that loop
 * over several labels destroy each one before building the next.
 */
#include "ui/emoji/EmojiEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::LogType;
using engine::Vector2;
using engine::Vector3;
using ui::EmojiEffect;

// The placeholder a language text carries for a picture.
std::string Tag(const std::string& name, const std::string& extra = "") {
    // The opening colour tag is 19 characters long, so the quad begins 19 characters into the
    // placeholder. The character indices expected below are that 19 plus whatever text comes
    // before the placeholder.
    return "<color=\"#00000000\"><quad name=" + name + " size=20" + extra + " /></color>";
}

class EmojiEffectTest : public uitest::UiFixture {
protected:
    // A 400 x 100 text of size 20 under a canvas, showing the shipped emoticons.
    EmojiEffect& MakeText(const std::string& text, Vector2 size = {400, 100}) {
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& object = GameObject::CreateUI("Label");
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        object.GetRectTransform()->SetSizeDelta(size);
        text_ = &object.AddComponent<engine::Text>();
        text_->SetFontSize(20);
        text_->SetText(text);
        auto& effect = object.AddComponent<EmojiEffect>();
        // The table is set before any frame has run, so it is there when the effect starts. A test
        // can still change or clear the effect's fields between MakeText and Settle.
        effect.spriteTable = engine::Assets::Load<core::SpriteTable>("Sprites/emoji/EmojiTable");
        return effect;
    }

    // Start, the rebuild after it, and the frame that lays the pictures.
    void Settle() {
        Frame();
        Frame();
    }

    // Images not in use stay under the label as inactive children, so this leaves them out.
    // ChildCount gives the shown and the waiting ones together.
    std::vector<Image*> ShownImages() const {
        std::vector<Image*> shown;
        for (engine::Transform* child : text_->GetTransform().Children())
            if (child->GetGameObject().ActiveSelf())
                shown.push_back(child->GetGameObject().GetComponent<Image>());
        return shown;
    }

    // The centre and size of the laid-out quad of a character.
    std::pair<Vector3, Vector2> Quad(int charIndex) {
        const auto& mesh = text_->Mesh();
        // Each character owns six vertices of the mesh, so character 21 starts at vertex 126.
        // Vertices 0 and 2 of the six are opposite corners, whose midpoint is the centre; 0 to 1
        // spans the width and 0 to 4 the height.
        const size_t v = static_cast<size_t>(charIndex) * 6;
        return {(mesh[v].position + mesh[v + 2].position) * 0.5f,
                Vector2(Vector3::Distance(mesh[v].position, mesh[v + 1].position),
                        Vector3::Distance(mesh[v].position, mesh[v + 4].position))};
    }

    // Points at the label of the latest MakeText call. Once a test has destroyed that label,
    // nothing may read this until MakeText runs again.
    engine::Text* text_ = nullptr;
};

// The three lists run in parallel, with one entry for each placeholder expected, in the order of
// the text.
struct TagCase {
    const char* name;
    std::string text;
    std::vector<int> charIndices;
    std::vector<std::string> sprites;
    std::vector<Vector3> offsets;
};

TEST_F(EmojiEffectTest, FindsThePlaceholdersOfTheText) {
    // "ab" puts the quad at 2 + 19 = 21. In the row with two pictures, the first placeholder is 52
    // characters long and "x" adds one, so the second quad is at 52 + 1 + 19 = 72.
    const std::vector<TagCase> cases = {
        {"one, after two letters", "ab" + Tag("Smile"), {21}, {"Smile"}, {{0, 0, 0}}},
        // Six bytes of Chinese are two characters of the geometry.
        {"after a Chinese text", "你好" + Tag("Coin"), {21}, {"Coin"}, {{0, 0, 0}}},
        {"offsets", Tag("Sad", " offsetx=-4.5 offsety=+2"), {19}, {"Sad"}, {{-4.5f, 2, 0}}},
        {"two of one sprite",
         Tag("Wow") + "x" + Tag("Wow"),
         {19, static_cast<int>(Tag("Wow").size()) + 1 + 19},
         {"Wow", "Wow"},
         {{0, 0, 0}, {0, 0, 0}}},
        {"not a placeholder without its colour", "<quad name=Smile size=20 />", {}, {}, {}},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        EmojiEffect& effect = MakeText(c.text);
        Settle();
        // Gathering each property into its own list lets one comparison cover the count, the order
        // and the values.
        std::vector<int> indices;
        std::vector<std::string> sprites;
        std::vector<Vector3> offsets;
        for (const EmojiEffect::TagItem& tag : effect.Tags()) {
            indices.push_back(tag.charIndex);
            sprites.push_back(tag.spriteName);
            offsets.push_back(tag.offset);
        }
        EXPECT_EQ(indices, c.charIndices);
        EXPECT_EQ(sprites, c.sprites);
        EXPECT_EQ(offsets, c.offsets);
        // The sprites named in these rows are all in the table, so each placeholder found must
        // also show an image.
        EXPECT_EQ(ShownImages().size(), c.charIndices.size());
        engine::Lifecycle::DestroyImmediate(text_->GetGameObject());
    }
}

TEST_F(EmojiEffectTest, LaysTheSpriteOverTheQuadAfterAChineseText) {
    EmojiEffect& effect = MakeText("你好" + Tag("Coin"));
    Settle();
    const std::vector<Image*> images = ShownImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->GetGameObject().Name(), "Emoji_Coin");
    EXPECT_EQ(images[0]->GetSprite(), effect.spriteTable->GetSprite("Coin"));
    EXPECT_FALSE(images[0]->RaycastTarget());
    // Two characters of Chinese and the 19 of the colour tag give 21. Counting bytes would give 6
    // + 19 = 25 and measure the wrong quad.
    const auto [centre, size] = Quad(21);
    EXPECT_EQ(size, Vector2(20, 20));
    const engine::RectTransform* rect = images[0]->GetGameObject().GetRectTransform();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(centre.x, centre.y));
    EXPECT_EQ(rect->SizeDelta(), size);
    EXPECT_EQ(effect.Tags()[0].image.Get(), images[0]);
}

TEST_F(EmojiEffectTest, APlaceholderCutOffByTheBoxGetsNoPicture) {
    // One line fits the box; the second line, and its placeholder, are truncated.
    EmojiEffect& effect = MakeText(Tag("Smile") + "\n" + Tag("Sad"), {400, 30});
    Settle();
    ASSERT_EQ(effect.Tags().size(), 1u);
    EXPECT_EQ(effect.Tags()[0].spriteName, "Smile");
    EXPECT_EQ(ShownImages().size(), 1u);
}

TEST_F(EmojiEffectTest, AnImageLeftOverGoesBackToThePoolAndIsReused) {
    MakeText(Tag("Wow") + Tag("Wow"));
    Settle();
    ASSERT_EQ(ShownImages().size(), 2u);
    text_->SetText(Tag("Wow"));
    Settle();
    EXPECT_EQ(ShownImages().size(), 1u);
    EXPECT_EQ(text_->GetTransform().ChildCount(), 2);  // the other one waits, inactive
    // The leading letter moves both placeholders by one character, so the images have to be
    // matched to new positions as well as taken back into use.
    text_->SetText("a" + Tag("Wow") + Tag("Wow"));
    Settle();
    EXPECT_EQ(ShownImages().size(), 2u);
    EXPECT_EQ(text_->GetTransform().ChildCount(), 2);  // no new image was made
}

TEST_F(EmojiEffectTest, DoublingTheFontSizeDoublesTheOffsetsNotThePictures) {
    EmojiEffect& effect = MakeText(Tag("Smile", " offsetx=10 offsety=5"));
    effect.pivotOffset = Vector2(2, 3);
    Settle();
    auto [centre, size] = Quad(19);
    const engine::RectTransform* rect = ShownImages().at(0)->GetGameObject().GetRectTransform();
    // The tag's offset and pivotOffset add up: 10 + 2 = 12 across and 5 + 3 = 8 up. At font size
    // 20 the sum is used unscaled.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(centre.x + 12, centre.y + 8));
    text_->SetFontSize(40);
    Settle();
    // The larger font moves the quad, so its centre is measured again before comparing. The
    // offsets are now scaled by 40 / 20, giving 24 and 16.
    std::tie(centre, size) = Quad(19);
    rect = ShownImages().at(0)->GetGameObject().GetRectTransform();
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(centre.x + 24, centre.y + 16));
    EXPECT_EQ(rect->SizeDelta(), size);  // the quad's own size, which the tag fixes at 20
}

TEST_F(EmojiEffectTest, PicturesFollowTheTextColourOrOnlyItsAlpha) {
    for (bool useFontColor : {false, true}) {
        SCOPED_TRACE(useFontColor);
        EmojiEffect& effect = MakeText(Tag("Smile"));
        effect.useFontColor = useFontColor;
        text_->SetColor(Color(1, 0, 0, 0.5f));
        Settle();
        // The text's alpha of 0.5 reaches the picture in both modes. Without useFontColor the red
        // is dropped and the sprite keeps its own colours under a white tint.
        EXPECT_EQ(ShownImages().at(0)->GetColor(),
                  useFontColor ? Color(1, 0, 0, 0.5f) : Color(1, 1, 1, 0.5f));
        engine::Lifecycle::DestroyImmediate(text_->GetGameObject());
    }
}

TEST_F(EmojiEffectTest, AMissingSpriteIsLoggedAndSkipped) {
    EmojiEffect& effect = MakeText(Tag("Nope") + Tag("Smile"));
    Settle();
    EXPECT_TRUE(log_.Contains(LogType::Error, "Invalid sprite name Nope"));
    // The unknown name keeps its place in Tags with an empty image, so the entries after it do not
    // shift and Smile is still shown.
    ASSERT_EQ(effect.Tags().size(), 2u);
    EXPECT_FALSE(effect.Tags()[0].image);
    EXPECT_EQ(ShownImages().size(), 1u);
}

TEST_F(EmojiEffectTest, WithoutASpriteTableItNamesTheFieldAndShowsNothing) {
    EmojiEffect& effect = MakeText(Tag("Smile"));
    effect.spriteTable = nullptr;
    Settle();
    EXPECT_TRUE(log_.Contains(LogType::Error, "spriteTable is not set"));
    EXPECT_TRUE(ShownImages().empty());
}

TEST_F(EmojiEffectTest, AnOffsetThatIsNoNumberCountsAsZeroWithAWarning) {
    // The number class of the placeholder admits "," and runs of signs and dots.
    for (const char* offset : {"1,5", "+-.", "--2"}) {
        SCOPED_TRACE(offset);
        EmojiEffect& effect =
            MakeText(Tag("Smile", std::string(" offsetx=") + offset + " offsety=3"));
        Settle();
        ASSERT_EQ(effect.Tags().size(), 1u);
        // Only the unreadable x falls back to zero. The y of the same placeholder is still read as
        // 3, and the picture is still shown.
        EXPECT_EQ(effect.Tags()[0].offset, Vector3(0, 3, 0));
        // The log is not cleared between rounds, but the warning quotes the offset as written, so
        // an earlier round's message cannot match this one.
        EXPECT_TRUE(log_.Contains(LogType::Warning, std::string("offsetx \"") + offset));
        EXPECT_EQ(ShownImages().size(), 1u);
        engine::Lifecycle::DestroyImmediate(text_->GetGameObject());
    }
}

// MakeText is not used here, so text_ stays null and only the effect and the log are examined.
TEST_F(EmojiEffectTest, OnAnythingButATextItLogsAndStaysInert) {
    GameObject& object = GameObject::CreateUI("Picture");
    object.AddComponent<Image>();
    auto& effect = object.AddComponent<EmojiEffect>();
    Settle();
    EXPECT_TRUE(log_.Contains(LogType::Error, "Target graphic is not Text"));
    EXPECT_TRUE(effect.Tags().empty());
}

TEST_F(EmojiEffectTest, DestroyingTheEffectDestroysItsPictures) {
    EmojiEffect& effect = MakeText(Tag("Smile") + Tag("Sad"));
    Settle();
    ASSERT_EQ(text_->GetTransform().ChildCount(), 2);
    engine::Lifecycle::Destroy(effect);
    // Destroy takes effect during the frame, so the children are counted after it. Only the
    // component was destroyed; the label lives on and can be asked for its children.
    Frame();
    EXPECT_EQ(text_->GetTransform().ChildCount(), 0);
}

}  // namespace
