#pragma once

#include <string>
#include <tuple>

#include "binding/widgets/Binder.h"
#include "core/TypeName.h"
#include "core/reflection/ClassDeclaration.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

namespace binding {

// Shows a source sprite (or, through the converter registered as `converterName`, a value
// turned into one, such as an icon name) on the image of its object, at the sprite's
// native size when `setNativeSize` is set.
class ImageBinder : public Binder {
public:
    DECLARE_PROPERTIES(ImageBinder) { CORE_PROPERTY(CurSprite); }

    std::string path;
    std::string converterName;
    bool setNativeSize = false;

    engine::Sprite* CurSprite() const { return sprite_.Get(); }
    void SetCurSprite(engine::Sprite* sprite);

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("path", &ImageBinder::path),
                               engine::Field("converterName", &ImageBinder::converterName),
                               engine::Field("setNativeSize", &ImageBinder::setNativeSize));
    }

private:
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::Sprite> sprite_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::ImageBinder, "Vorrel.DataBinding.ImageBinder");
