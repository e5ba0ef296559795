/*
 * Turns placeholder tags in a text into pooled Image children in two stages. ModifyMesh copies the
 * rebuilt vertices, and UpdateTagList finds each tag and measures its quad; Update then creates or
 * reuses the images, once per rebuild, guarded by dirtyFlag_. An image moves from its tag to
 * pendingList_, then to the idle queue of its sprite in imagePool_, and from there to a new tag.
 * Start must have run before either stage does anything, and UnInit destroys the images at the
 * end.
 */
#include "ui/emoji/EmojiEffect.h"

#include <charconv>

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace ui {

using engine::Image;
using engine::Log;
using engine::Vector2;
using engine::Vector3;

const std::regex& EmojiEffect::TagRegex() {
    // Built once and shared, since constructing a std::regex is costly. The attributes are
    // optional but their order is fixed: a tag with offsety before offsetx does not match. The
    // size group is matched but not read, as the size is measured from the quad.
    static const std::regex regex(
        R"(<color="#00000000"><quad\sname=([\w-]+)(\ssize=([+-\.\d]+))?)"
        R"((\soffsetx=([+-\.\d]+))?(\soffsety=([+-\.\d]+))?\s/></color>)");
    return regex;
}

void EmojiEffect::Debug(const char* step) {
    if (enableDebug)
        Log::Info(step, this);
}

void EmojiEffect::Start() {
    Init();
}

void EmojiEffect::Init() {
    Debug("Init");
    // Set even when no Text is found, which is why ModifyMesh and Update test target_ as well.
    initFlag_ = true;
    target_ = GetGameObject().GetComponent<engine::Text>();
    if (!target_) {
        Log::Error("Target graphic is not Text", this);
        return;
    }
    // The font size at this moment counts as scale 1 for the offsets.
    refFontSize_ = target_->FontSize();
    scale_ = 1;
    tagList_.clear();
    pendingList_.clear();
    imagePool_.clear();
    // Geometry built before this start would otherwise keep its placeholders empty until the
    // text next changes.
    target_->SetVerticesDirty();
}

void EmojiEffect::ModifyMesh(engine::VertexHelper& vertices) {
    if (!initFlag_ || !target_)
        return;
    Debug("ModifyMesh");
    // Copied before UpdateTagList runs, because the quads are measured from this copy.
    vboList_ = vertices.Vertices();
    UpdateTagList(target_->GetText(), static_cast<int>(vboList_.size()));
    dirtyFlag_ = true;
    // With a start size of 20 and a current size of 30 the scale is 1.5; a start size of 0 gives 1
    // instead of a division by zero.
    scale_ = refFontSize_ > 0 ? static_cast<float>(target_->FontSize()) / refFontSize_ : 1.0f;
}

float EmojiEffect::ParseOffset(const std::ssub_match& group, const char* axis) {
    if (!group.matched)
        return 0;
    std::string_view text(&*group.first, static_cast<size_t>(group.length()));
    // std::from_chars does not accept a leading plus sign, which the tag syntax allows.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the whole text to be used rejects "1.5.2", of which from_chars would read just
    // 1.5.
    if (error != std::errc() || end != text.data() + text.size()) {
        // The texts come from language tables: a typo must not take the text down.
        Log::Warning(
            core::Format("EmojiEffect: {0} \"{1}\" is not a number, 0 is used", axis, group.str()),
            this);
        return 0;
    }
    return value;
}

void EmojiEffect::UpdateTagList(const std::string& text, int maxCount) {
    // Images of the old tags are only queued here; LayImages releases them on the next Update.
    for (TagItem& tag : tagList_)
        if (tag.image)
            pendingList_.push_back(tag.image);
    tagList_.clear();

    // The geometry counts code points, the match counts bytes: count the code points of the
    // text before each match (matches start at an ASCII '<', so every cut is clean). Every
    // match begins with the literal prefix, so the expression is tried only where it stands.
    static constexpr std::string_view kPrefix = "<color=\"#00000000\"><quad";
    size_t countedBytes = 0;
    int countedChars = 0;
    std::smatch match;
    for (size_t position = text.find(kPrefix); position != std::string::npos;
         position = text.find(kPrefix, position)) {
        const auto from = text.begin() + static_cast<std::ptrdiff_t>(position);
        // match_continuous ties the match to this prefix; without it the search could run on to a
        // later tag while position still pointed here.
        if (!std::regex_search(from, text.end(), match, TagRegex(),
                               std::regex_constants::match_continuous)) {
            position += kPrefix.size();
            continue;
        }
        // Only the stretch since the previous match is decoded, so the text is not counted again
        // from its start for each tag.
        countedChars += static_cast<int>(
            engine::DecodeUtf8(std::string_view(text).substr(countedBytes, position - countedBytes))
                .size());
        countedBytes = position;
        position += static_cast<size_t>(match.length(0));
        // For "Hi" followed by a tag, 2 + 19 gives character 21, whose vertices start at 21 * 6 =
        // 126, so the geometry must hold more than 126 vertices. Markup characters count too.
        const int charIndex = countedChars + TagOffset;
        if (charIndex * IndexNumberPerChar >= maxCount)
            continue;  // cut off by the text's box: never laid out
        TagItem tag;
        tag.charIndex = charIndex;
        tag.spriteName = match[1].str();
        tag.offset = Vector3(ParseOffset(match[5], "offsetx"), ParseOffset(match[7], "offsety"), 0);
        tagList_.push_back(std::move(tag));
    }

    for (TagItem& tag : tagList_) {
        const size_t v = static_cast<size_t>(tag.charIndex) * IndexNumberPerChar;
        if (v + 4 >= vboList_.size())
            continue;  // a count beyond the copied geometry: nothing to measure
        const Vector3& topLeft = vboList_[v].position;
        // Each character has six vertices, two triangles. Vertex 1 is the corner next to the top
        // left along the width, vertex 4 the one along the height, and vertex 2 the opposite
        // corner, so the midpoint of 0 and 2 is the centre.
        tag.size = Vector2(Vector3::Distance(topLeft, vboList_[v + 1].position),
                           Vector3::Distance(topLeft, vboList_[v + 4].position));
        tag.position = (topLeft + vboList_[v + 2].position) * 0.5f;
    }
}

void EmojiEffect::Update() {
    if (!initFlag_ || !target_ || !dirtyFlag_)
        return;
    Debug("Update");
    LayImages();
    dirtyFlag_ = false;
}

void EmojiEffect::LayImages() {
    // Released before new images are requested, so an unchanged tag can take back an idle image
    // instead of creating one.
    for (engine::Ref<Image>& image : pendingList_)
        ReleaseImage(image.Get());
    pendingList_.clear();

    const engine::Color textColor = target_->GetColor();
    // Without useFontColor the sprite keeps its own colours but still fades with the text's alpha.
    const engine::Color color = useFontColor ? textColor : engine::Color(1, 1, 1, textColor.a);
    const Vector2 anchor =
        target_->GetRectTransform() ? target_->GetRectTransform()->Pivot() : Vector2(0.5f, 0.5f);
    for (TagItem& tag : tagList_) {
        Image* image = CreateImage(tag.spriteName);
        tag.image = image;
        if (!image)
            continue;
        // Only the offsets are scaled, as the measured position already reflects the current font
        // size: offsets of 4 and 2 at scale 1.5 move the image by 9.
        const Vector3 placed =
            tag.position + (tag.offset + Vector3(pivotOffset.x, pivotOffset.y, 0)) * scale_;
        engine::RectTransform* rect = image->GetGameObject().GetRectTransform();
        // Anchored at the text's pivot, the anchored position is the text's local position.
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        rect->SetAnchoredPosition(Vector2(placed.x, placed.y));
        rect->SetSizeDelta(tag.size);
        image->SetColor(color);
    }
}

Image* EmojiEffect::CreateImage(const std::string& spriteName) {
    if (!spriteTable) {
        Log::Error("EmojiEffect " + GetGameObject().Name() + ": spriteTable is not set", this);
        return nullptr;
    }
    engine::Sprite* sprite = spriteTable->GetSprite(spriteName);
    if (!sprite) {
        Log::Error("Invalid sprite name " + spriteName, this);
        return nullptr;
    }
    // Idle images are kept per sprite, so a reused one needs no new sprite or name.
    std::deque<engine::Ref<Image>>& queue = imagePool_[sprite];
    while (!queue.empty()) {
        engine::Ref<Image> idle = queue.front();
        queue.pop_front();
        // An idle image may have been destroyed elsewhere; such entries are dropped and the next
        // is tried.
        if (idle) {
            idle->GetGameObject().SetActive(true);
            return idle.Get();
        }
    }
    Image* image = CreateDefaultImage();
    image->SetSprite(sprite);
    image->GetGameObject().SetName("Emoji_" + sprite->Name());
    return image;
}

Image* EmojiEffect::CreateDefaultImage() {
    engine::GameObject& object = engine::GameObject::CreateUI("Image");
    object.SetLayer(GetGameObject().Layer());
    object.GetTransform().SetParent(&GetTransform(), false);
    auto& image = object.AddComponent<Image>();
    image.SetPreserveAspect(true);
    // Keeps the picture from taking pointer input meant for the text or what lies behind it.
    image.SetRaycastTarget(false);
    return &image;
}

void EmojiEffect::ReleaseImage(Image* image) {
    if (!image)
        return;
    // Filed under the sprite the image shows now, so code that changes that sprite also changes
    // the queue it returns to.
    imagePool_[image->GetSprite()].emplace_back(image);
    image->GetGameObject().SetActive(false);
}

void EmojiEffect::OnDestroy() {
    if (initFlag_)
        UnInit();
}

void EmojiEffect::UnInit() {
    Debug("UnInit");
    initFlag_ = false;
    // Images in use and waiting ones are first gathered into the pool, so the single loop below
    // destroys them all.
    for (TagItem& tag : tagList_)
        ReleaseImage(tag.image.Get());
    for (engine::Ref<Image>& image : pendingList_)
        ReleaseImage(image.Get());
    tagList_.clear();
    pendingList_.clear();
    for (auto& [sprite, queue] : imagePool_)
        for (engine::Ref<Image>& image : queue)
            if (image)
                engine::Lifecycle::Destroy(image->GetGameObject());
    imagePool_.clear();
}

}  // namespace ui
