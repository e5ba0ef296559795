#pragma once

#include <deque>
#include <regex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/SpriteTable.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace ui {

// Shows small pictures inside a UI text. The text reserves room for each picture with an
// invisible placeholder (a transparent <quad> of its own font); after every rebuild of the
// text's geometry this component finds the placeholder quads and, on the next frame, lays a
// pooled image of the named sprite over each, in the quad's size, following the text's colour
// and font size. Placeholders come from data (tables, language texts), never from code.
class EmojiEffect : public engine::Component, public engine::IMeshModifier {
public:
    struct TagItem {
        int charIndex = 0;  // code point index of the placeholder's quad in the text
        engine::Vector3 position;
        engine::Vector2 size;
        engine::Vector3 offset;
        std::string spriteName;
        engine::Ref<engine::Image> image;
    };

    // The placeholder's colour prefix; the quad is the character right after it.
    static constexpr int TagOffset = 19;
    static constexpr int IndexNumberPerChar = 6;
    // Groups: 1 name, 3 size, 5 offsetx, 7 offsety. The number class runs from '+' to '.',
    // so it also admits ','.
    static const std::regex& TagRegex();

    engine::Ref<core::SpriteTable> spriteTable;
    engine::Vector2 pivotOffset;
    bool useFontColor = false;
    bool enableDebug = false;

    void Init();
    void UnInit();
    void UpdateTagList(const std::string& text, int maxCount);
    engine::Image* CreateImage(const std::string& spriteName);
    engine::Image* CreateDefaultImage();
    void ReleaseImage(engine::Image* image);
    void ModifyMesh(engine::VertexHelper& vertices) override;

    const std::vector<TagItem>& Tags() const { return tagList_; }
    bool IsInitialised() const { return initFlag_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("spriteTable", &EmojiEffect::spriteTable),
                               engine::Field("pivotOffset", &EmojiEffect::pivotOffset),
                               engine::Field("useFontColor", &EmojiEffect::useFontColor),
                               engine::Field("enableDebug", &EmojiEffect::enableDebug));
    }

private:
    void Debug(const char* step);
    void LayImages();
    float ParseOffset(const std::ssub_match& group, const char* axis);

    bool initFlag_ = false;
    bool dirtyFlag_ = false;
    int refFontSize_ = 0;
    float scale_ = 1;
    engine::Ref<engine::Text> target_;
    std::vector<TagItem> tagList_;
    std::vector<engine::UIVertex> vboList_;
    std::vector<engine::Ref<engine::Image>> pendingList_;
    std::unordered_map<const engine::Sprite*, std::deque<engine::Ref<engine::Image>>> imagePool_;
};

}  // namespace ui
