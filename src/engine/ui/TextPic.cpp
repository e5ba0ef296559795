/*
 * Lays child images over the quad characters of a text each time its mesh is rebuilt.
 * OnMeshRebuilt walks characters and vertices in step, takes the next pooled image from IconImage
 * for each quad and asks FindIcon for its sprite. The pool is used in text order, and images left
 * over are deactivated, which is the state ShownIcons reads.
 */
#include "engine/ui/TextPic.h"

#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
constexpr std::string_view kIconPrefix = "TextPicIcon";
}

std::vector<Image*> TextPic::ShownIcons() const {
    std::vector<Image*> out;
    for (const Ref<Image>& image : images_)
        if (image && image->GetGameObject().ActiveSelf())
            out.push_back(image.Get());
    return out;
}

Sprite* TextPic::FindIcon(const std::string& name) {
    for (const InlineIcon& icon : icons)
        if (icon.name == name && icon.sprite)
            return icon.sprite.Get();
    // A name already reported skips the load, so a missing icon does not go back to the assets on
    // every rebuild. The `icons` list is still searched each time.
    if (!iconFolder.empty() && !reportedMissing_.contains(name))
        if (Sprite* loaded = Assets::LoadSprite(iconFolder + "/" + name))
            return loaded;
    if (reportedMissing_.insert(name).second)
        Log::Warning(
            "TextPic \"" + GetGameObject().Name() + "\" has no icon named \"" + name + "\"", this);
    return nullptr;
}

Image& TextPic::IconImage(size_t index) {
    if (images_.empty()) {
        // Copies of this text (instantiated) bring the images of the original along.
        for (Transform* child : GetTransform().Children())
            if (child->GetGameObject().Name().starts_with(kIconPrefix))
                if (auto* image = child->GetGameObject().GetComponent<Image>())
                    images_.emplace_back(image);
    }
    // Destroyed images leave the pool before it is indexed, so the reference returned below refers
    // to a live one.
    std::erase_if(images_, [](const Ref<Image>& i) { return !i; });
    while (images_.size() <= index) {
        GameObject& go = GameObject::CreateUI(std::string(kIconPrefix));
        go.SetLayer(GetGameObject().Layer());
        go.GetTransform().SetParent(&GetTransform(), false);
        auto& image = go.AddComponent<Image>();
        image.SetRaycastTarget(false);
        images_.emplace_back(&image);
    }
    return *images_[index];
}

void TextPic::OnMeshRebuilt(const std::vector<UIVertex>& vertices) {
    const std::vector<TextChar>& chars = Characters();
    size_t used = 0;
    // Stops where the vertices end, because truncated lines and trailing markup have none. With 12
    // vertices only characters 0 and 1 are visited.
    for (size_t k = 0; k < chars.size() && 6 * k + 5 < vertices.size(); ++k) {
        if (chars[k].kind != TextCharKind::Quad)
            continue;
        const Vector3 tl = vertices[6 * k].position;
        const Vector3 tr = vertices[6 * k + 1].position;
        const Vector3 br = vertices[6 * k + 2].position;
        // Offset 3 repeats the bottom-right corner, so bottom-left is at 4.
        const Vector3 bl = vertices[6 * k + 4].position;
        Image& image = IconImage(used++);
        GameObject& go = image.GetGameObject();
        go.SetName(std::string(kIconPrefix) + "_" + chars[k].quadName);
        Sprite* sprite = FindIcon(chars[k].quadName);
        image.SetSprite(sprite);
        // Without a sprite the image is disabled but its object stays active, so ShownIcons still
        // lists it.
        image.SetEnabled(sprite != nullptr);
        // White keeps the sprite's own colours; only the text's alpha carries over, so icons fade
        // with it.
        image.SetColor(Color(1, 1, 1, color_.a));
        RectTransform* rect = go.GetRectTransform();
        rect->SetAnchorMin(Vector2(0.5f, 0.5f));
        rect->SetAnchorMax(Vector2(0.5f, 0.5f));
        // The centred pivot lets the middle of the quad serve directly as the position.
        rect->SetPivot(Vector2(0.5f, 0.5f));
        rect->SetSizeDelta(Vector2((tr - tl).Magnitude(), (bl - tl).Magnitude()));
        const Vector3 centre = (tl + br) * 0.5f;
        rect->SetLocalPosition(Vector3(centre.x, centre.y, 0));
        go.SetActive(true);
    }
    for (size_t i = used; i < images_.size(); ++i)
        if (images_[i])
            images_[i]->GetGameObject().SetActive(false);
}

}  // namespace engine
