/*
 * Builds and caches a graphic's vertices and works out its final draw colour. Mesh() rebuilds only
 * when NeedsRebuild() reports a change; Rebuild() then runs OnPopulateMesh, the modifiers and
 * OnMeshRebuilt in that order. Transition tint and alpha are applied in DrawColor(), so changing
 * them needs no rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/runtime/Lifecycle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
    if (color_ == color)
        return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetRectTransform();
}

Canvas* Graphic::GetCanvas() const {
    for (Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>())
            return c;
    return nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color_ * transitionColor_;
    // The alphas multiply: a colour at 0.8, a transition at 0.5 and groups at 0.5 draw at 0.2.
    c.a *= transitionAlpha_ * CanvasGroup::Of(GetGameObject()).alpha;
    return c;
}

Rect Graphic::LocalRect() const {
    RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect();
}

bool Graphic::NeedsRebuild() const {
    // Comparing rectangles catches a resize that nobody marked dirty.
    return dirty_ || !(LocalRect() == builtRect_);
}

void Graphic::Rebuild() {
    VertexHelper helper;
    OnPopulateMesh(helper);
    // Collected first, since a modifier may change the component list while it runs.
    std::vector<Ref<Component>> modifiers;
    for (auto& c : GetGameObject().Components())
        if (ComponentCast<IMeshModifier>(c.get()))
            modifiers.emplace_back(c.get());
    for (auto& m : modifiers) {
        if (!m || !m->Enabled())
            continue;
        Lifecycle::Guard(*m, [&] { dynamic_cast<IMeshModifier&>(*m).ModifyMesh(helper); });
    }
    vertices_ = std::move(helper.Vertices());
    builtRect_ = LocalRect();
    dirty_ = false;
    OnMeshRebuilt(vertices_);
}

const std::vector<UIVertex>& Graphic::Mesh() {
    if (NeedsRebuild())
        Rebuild();
    return vertices_;
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
    Rect r = LocalRect();
    vertices.AddRect(r.XMin(), r.YMin(), r.XMax(), r.YMax(), color_);
}

}  // namespace engine
