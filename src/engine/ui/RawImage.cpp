#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::SetTexture(Object* texture) {
    texture_ = texture;
    SetVerticesDirty();
}

void RawImage::SetTexturePath(std::string path) {
    texturePath_ = std::move(path);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vertices) {
    const Rect r = LocalRect();
    vertices.AddRect(r.XMin(), r.YMin(), r.XMax(), r.YMax(), color_, uvRect_.Min(), uvRect_.Max());
}

}  // namespace engine
