#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.XMin(), b.XMin());
    const float yMin = std::max(a.YMin(), b.YMin());
    const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
    const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void ApplyClip(UiDrawItem& item, const Rect& clip) {
    item.clipRect = item.clipped ? Intersect(item.clipRect, clip) : clip;
    item.clipped = true;
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<UiDrawItem> items;
    for (const CanvasUnit& unit : CanvasOrder::Collect(true)) {
        for (const Ref<Graphic>& ref : unit.graphics) {
            Graphic* graphic = ref.Get();
            if (!graphic)
                continue;
            if (auto* mask = graphic->GetComponent<Mask>();
                mask && mask->IsActiveAndEnabled() && !mask->showMaskGraphic)
                continue;
            UiDrawItem item;
            item.graphic = graphic;
            item.canvas = unit.canvas;
            item.localToWorld = graphic->GetTransform().LocalToWorldMatrix();
            item.vertices = graphic->Mesh();
            item.color = graphic->DrawColor();
            for (Transform* t = graphic->GetTransform().Parent(); t; t = t->Parent()) {
                GameObject& go = t->GetGameObject();
                if (auto* mask = go.GetComponent<Mask>(); mask && mask->IsActiveAndEnabled())
                    ApplyClip(item, mask->WorldClipRect());
                if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->IsActiveAndEnabled())
                    ApplyClip(item, mask->WorldClipRect());
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace engine
