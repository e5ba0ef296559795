/*
 * Holds a renderer's material choice and turns its shape into bounds and draw items. One reference
 * names the material in use and a second marks which material counts as the renderer's own;
 * comparing the two decides whether a copy has to be made. The draw item takes its material and
 * colour from the first, and world bounds use the same object matrix that the draw item carries.
 */
#include "engine/render/Renderer.h"

#include "engine/object/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/SortingLayers.h"
#include "engine/system/Log.h"

namespace engine {

void Renderer::Awake() {
    Graphics::EnsureFrameHooks();
}

void Renderer::SetSharedMaterial(Material* material) {
    sharedMaterial_ = Ref<Material>(material);
}

Material* Renderer::GetMaterial() {
    Material* current = sharedMaterial_.Get();
    if (!current)
        return nullptr;
    // Differs after SetSharedMaterial has put another material in place, so the next call clones
    // that one.
    if (own_ && own_.Get() == current)
        return current;
    // Held through unique_ptr, so the copies keep their addresses when the vector grows.
    copies_.push_back(current->Clone());
    own_ = Ref<Material>(copies_.back().get());
    sharedMaterial_ = own_;
    return own_.Get();
}

void Renderer::SetMaterial(Material* material) {
    sharedMaterial_ = Ref<Material>(material);
    // Only references are stored: ownership stays with the caller, and GetMaterial then returns
    // this very material without cloning it.
    own_ = sharedMaterial_;
}

bool Renderer::HasOwnMaterial() const {
    // Two empty references do not count, so the answer is false after SetMaterial(nullptr).
    return own_ && own_ == sharedMaterial_;
}

std::string Renderer::SortingLayerName() const {
    return SortingLayers::IdToName(sortingLayerId);
}

void Renderer::SetSortingLayerName(std::string_view name) {
    const int id = SortingLayers::NameToId(name);
    if (id < 0) {
        Log::Warning("No sorting layer is named \"" + std::string(name) + "\"", this);
        return;
    }
    sortingLayerId = id;
}

MeshBounds Renderer::LocalBounds() const {
    switch (shape) {
        case RendererShape::Capsule:
            return MeshBounds::FromCenterSize(Vector3::Zero(), Vector3(1, 2, 1));
        case RendererShape::Cylinder:
            return MeshBounds::FromCenterSize(Vector3::Zero(), Vector3(1, 2, 1));
        case RendererShape::Plane:
            return MeshBounds::FromCenterSize(Vector3::Zero(), Vector3(10, 0, 10));
        case RendererShape::Quad:
            return MeshBounds::FromCenterSize(Vector3::Zero(), Vector3(1, 1, 0));
        case RendererShape::Mesh:
            return mesh ? mesh->Bounds() : MeshBounds();
        case RendererShape::Particles:
            return MeshBounds();
        case RendererShape::Box:
        case RendererShape::Sphere:
        case RendererShape::Model:
            break;
    }
    // A named model gets the same unit cube as the box and sphere; its real extent is not looked
    // up.
    return MeshBounds::FromCenterSize(Vector3::Zero(), Vector3::One());
}

MeshBounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

bool Renderer::DescribeDraw(DrawItem& item) const {
    // Both refusals come before the first write, so item is untouched when false is returned.
    if (shape == RendererShape::Mesh && (!mesh || mesh->VertexCount() == 0))
        return false;
    if (shape == RendererShape::Particles)
        return false;
    item.shape = shape;
    item.model = model;
    item.material = sharedMaterial_;
    item.color = sharedMaterial_ ? sharedMaterial_->MainColor() : Color::Magenta();
    item.localToWorld = GetTransform().LocalToWorldMatrix();
    return true;
}

}  // namespace engine
