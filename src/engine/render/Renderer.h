#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Vector4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBounds.h"

namespace engine {

class Mesh;

// Makes its object visible: a shape (a box, sphere, capsule, cylinder, plane, quad, a named
// model or a mesh) drawn with a material on a sorting layer and order. Cameras draw the
// enabled renderers of active objects whose layer they cull in. Lightmapped renderers name
// an entry of LightmapSettings and the part of it they use.
//
// Materials: SharedMaterial is the asset as loaded (shared by every renderer that names
// it). GetMaterial gives this renderer its own copy the first time, uses it from then on,
// and leaves the asset untouched; SetMaterial uses the given material as this renderer's own.
class Renderer : public Component {
public:
    RendererShape shape = RendererShape::Box;
    std::string model;  // resource path of the model, for RendererShape::Model
    Ref<Mesh> mesh;     // for RendererShape::Mesh
    int sortingLayerId = 0;
    int sortingOrder = 0;
    int lightmapIndex = -1;  // -1: no lightmap; 65534: excluded from lightmaps
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    void Awake() override;

    Material* SharedMaterial() const { return sharedMaterial_.Get(); }
    void SetSharedMaterial(Material* material);
    // This renderer's own material, copied from the shared one on first use. nullptr when
    // the renderer has no material.
    Material* GetMaterial();
    void SetMaterial(Material* material);
    // Whether the current material is this renderer's own (a copy or one given by
    // SetMaterial) rather than a shared asset.
    bool HasOwnMaterial() const;

    std::string SortingLayerName() const;
    // An unknown name is refused with a warning.
    void SetSortingLayerName(std::string_view name);

    // The box the renderer occupies in its object's space, and in the world.
    virtual MeshBounds LocalBounds() const;
    MeshBounds WorldBounds() const;

    // Fills what the backend records for this renderer; particle renderers add their points.
    // Returns false when there is nothing to draw (no mesh, no particles).
    virtual bool DescribeDraw(DrawItem& item) const;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("shape", &Renderer::shape), Field("model", &Renderer::model),
                               Field("material", &Renderer::sharedMaterial_),
                               Field("sortingLayerId", &Renderer::sortingLayerId),
                               Field("sortingOrder", &Renderer::sortingOrder),
                               Field("lightmapIndex", &Renderer::lightmapIndex),
                               Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset));
    }

private:
    Ref<Material> sharedMaterial_;
    // Materials this renderer made or was given as its own; kept while it lives so a handle
    // to an earlier copy stays valid after the renderer switches material.
    std::vector<std::unique_ptr<Material>> copies_;
    Ref<Material> own_;
};

}  // namespace engine
