/*
 * Binds a source value, converted if needed, to CurSprite, whose setter passes the sprite to the
 * image found in Start.
 */
#include "binding/widgets/ImageBinder.h"

namespace binding {

void ImageBinder::Start() {
    image_ = engine::Ref<engine::Image>(RequireComponent<engine::Image>("Require Image Component"));
    if (!image_)
        return;
    MakeConvertedBinding(path, this, "CurSprite",
                         ValueConverterProvider::Instance().GetValueConverter(converterName));
    AddBindingsToContext();
}

void ImageBinder::SetCurSprite(engine::Sprite* sprite) {
    sprite_ = engine::Ref<engine::Sprite>(sprite);
    if (!image_)
        return;
    image_->SetSprite(sprite);
    // This must follow SetSprite, because the native size comes from the sprite now shown.
    if (setNativeSize)
        image_->SetNativeSize();
}

}  // namespace binding
