#pragma once

#include <tuple>

#include "engine/assets/Asset.h"
#include "engine/fields/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A sprite drawn over the rectangle. Sliced keeps the sprite's border edges at their pixel
// size (shrunk evenly when the rectangle is smaller than both) and stretches the middle;
// Tiled keeps the edges the same way and repeats the middle at its pixel size from the
// bottom-left, the last row and column cut short (a sprite without border repeats whole).
// Filled shows `fillAmount` (0..1) of the rectangle:
//   Horizontal: from the left (origin 0) or the right (1); Vertical: from the bottom (0) or
//   the top (1); Radial90 around a corner (origin 0 bottom-left, 1 top-left, 2 top-right,
//   3 bottom-right); Radial180 around an edge's middle (0 bottom, 1 left, 2 top, 3 right);
//   Radial360 around the centre, starting at the bottom (0), right (1), top (2) or left (3);
//   radial fills turn clockwise unless `fillClockwise` is false.
// With preserveAspect a Simple or Filled image keeps the sprite's aspect ratio, centred.
class Image : public Graphic, public ILayoutElement {
public:
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);

    // The rectangle takes the sprite's pixel size.
    void SetNativeSize() override;

    // Layout: the sprite's size is the preferred size.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(
            Graphic::DeclaredFields(),
            std::make_tuple(Field("sprite", &Image::sprite_), Field("type", &Image::type_),
                            Field("preserveAspect", &Image::preserveAspect_),
                            Field("fillMethod", &Image::fillMethod_),
                            Field("fillAmount", &Image::fillAmount_),
                            Field("fillClockwise", &Image::fillClockwise_),
                            Field("fillOrigin", &Image::fillOrigin_)));
    }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    Rect DrawingRect() const;
    void AddRadialFill(VertexHelper& vertices, const Rect& r) const;
    void AddSlicedOrTiled(VertexHelper& vertices, const Rect& r, bool tiled) const;

    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
};

}  // namespace engine
