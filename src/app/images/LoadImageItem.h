#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "binding/BindableVantik.h"
#include "core/TypeName.h"
#include "core/reflection/Reflection.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace app {

class LoadImageManager;

// An image widget whose picture comes from a web address (ImageUrl), loaded by the scene's
// LoadImageManager: from the local cache when the address was fetched before, else
// downloaded and cached.
class LoadImageItem : public binding::BindableVantik {
public:
    DECLARE_PROPERTIES(LoadImageItem, binding::BindableVantik) { CORE_PROPERTY(ImageUrl); }

    engine::Ref<engine::Image> imageIcon;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("imageIcon", &LoadImageItem::imageIcon));
    }

    const std::string& ImageUrl() const { return imageUrl_; }
    // A different address is stored and, with a manager, registers the item (an empty one
    // unregisters it). No notification.
    void SetImageUrl(std::string url);

    LoadImageManager* Manager() const { return loadManager_.Get(); }

    // Shows a sprite the item owns, made from a whole texture with its pivot at the
    // lower-left corner (the manager's loads).
    void ShowTexture(std::unique_ptr<engine::Texture2D> texture);
    // Shows the placeholder (not owned).
    void ShowSprite(engine::Sprite* sprite);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string imageUrl_;
    engine::Ref<LoadImageManager> loadManager_;
    std::unique_ptr<engine::Texture2D> texture_;
    std::unique_ptr<engine::Sprite> sprite_;
};

}  // namespace app

CORE_TYPE_NAME(app::LoadImageItem, "LoadImageItem");
