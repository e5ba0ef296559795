/*
 * Looks up the sprite by name for the current language and puts it on the image.
 */
#include "ui/localization/ImageLocalize.h"

#include "data/localization/Localization.h"
#include "engine/system/Log.h"

namespace ui {

void ImageLocalize::Refresh() {
    if (spriteName.empty()) {
        engine::Log::Warning("SpriteName is null", this);
        return;
    }
    engine::Sprite* sprite = data::Localization::Instance().GetSprite(spriteName);
    if (!sprite || !target)
        return;
    target->SetSprite(sprite);
    // Comes after SetSprite so that the size is taken from the new sprite.
    if (nativeSize)
        target->SetNativeSize();
}

}  // namespace ui
