#pragma once

#include <string>
#include <tuple>

#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture drawn over the rectangle, with a uv rectangle. There is no texture type
// yet: code sets the texture as any engine object (a downloaded image, a render target),
// and scene files name an image by its resource path ("texturePath", e.g.
// "Textures/banner.png"). A front end draws the object when set, else the path.
class RawImage : public Graphic {
public:
    Object* Texture() const { return texture_.Get(); }
    void SetTexture(Object* texture);
    const std::string& TexturePath() const { return texturePath_; }
    void SetTexturePath(std::string path);
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);

    static constexpr auto DeclaredFields() {
        return std::tuple_cat(Graphic::DeclaredFields(),
                              std::make_tuple(Field("texturePath", &RawImage::texturePath_),
                                              Field("uvRect", &RawImage::uvRect_)));
    }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    Ref<Object> texture_;
    std::string texturePath_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
