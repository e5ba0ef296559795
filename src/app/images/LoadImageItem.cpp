#include "app/images/LoadImageItem.h"

#include <utility>

#include "app/images/LoadImageManager.h"
#include "engine/render/Sprites.h"

namespace app {

void LoadImageItem::SetImageUrl(std::string url) {
    if (url == imageUrl_)
        return;
    imageUrl_ = std::move(url);
    if (!loadManager_)
        return;
    if (imageUrl_.empty())
        loadManager_->UnregisterItem(this);
    else
        loadManager_->RegisterItem(this);
}

void LoadImageItem::ShowTexture(std::unique_ptr<engine::Texture2D> texture) {
    auto sprite = engine::Sprites::Create(*texture, engine::Vector2{0, 0});
    if (imageIcon)
        imageIcon->SetSprite(sprite.get());
    // The old picture goes only after the widget shows the new one.
    sprite_ = std::move(sprite);
    texture_ = std::move(texture);
}

void LoadImageItem::ShowSprite(engine::Sprite* sprite) {
    if (imageIcon)
        imageIcon->SetSprite(sprite);
}

void LoadImageItem::OnEnable() {
    if (!loadManager_)
        loadManager_ = LoadImageManager::Instance();
}

void LoadImageItem::OnDisable() {
    if (loadManager_)
        loadManager_->UnregisterItem(this);
}

}  // namespace app
