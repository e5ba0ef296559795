#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/ui/Image.h"
#include "ui/localization/LanguageFollower.h"

namespace ui {

// Shows the current language's variant of a sprite ("<spriteName>-<language>" from the
// scene's LocalizedSpriteContainer) on the image of its object, at its own size when
// nativeSize is set; a sprite the language lacks leaves the image as it is.
class ImageLocalize : public LanguageFollower<engine::Image> {
public:
    std::string spriteName;
    bool nativeSize = true;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("spriteName", &ImageLocalize::spriteName),
                               engine::Field("nativeSize", &ImageLocalize::nativeSize));
    }

    void Refresh() override;
};

}  // namespace ui
