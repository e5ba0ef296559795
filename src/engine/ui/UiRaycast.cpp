#include "engine/ui/UiRaycast.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool PassesFilters(const Graphic& graphic, const Vector2& point, const Component* camera) {
    bool groupsApply = true;
    for (const Transform* t = &graphic.GetTransform(); t; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        bool ignoreParents = false;
        bool isolating = false;
        for (auto& c : go.Components()) {
            if (!c->IsActiveAndEnabled())
                continue;
            if (auto* group = ComponentCast<const CanvasGroup>(c.get())) {
                if (groupsApply && !group->BlocksRaycasts())
                    return false;
                ignoreParents = ignoreParents || group->IgnoreParentGroups();
            }
            if (auto* filter = ComponentCast<const ICanvasRaycastFilter>(c.get()))
                if (!filter->IsRaycastLocationValid(point, camera))
                    return false;
            if (auto* canvas = ComponentCast<const Canvas>(c.get()))
                isolating = isolating || canvas->OverrideSorting();
        }
        if (ignoreParents)
            groupsApply = false;
        if (isolating)
            break;
    }
    return true;
}

bool Hit(Graphic& graphic, const CanvasUnit& unit, int depth, const Vector2& point,
         RaycastResult& result) {
    if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled())
        return false;
    RectTransform* rect = graphic.GetRectTransform();
    if (!rect)
        return false;
    const Component* camera = unit.eventCamera.Get();
    Vector3 world;
    if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera, world))
        return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    if (!rect->GetRect().Contains(Vector2(local.x, local.y), true))
        return false;
    if (!PassesFilters(graphic, point, camera))
        return false;
    result.gameObject = &graphic.GetGameObject();
    result.graphic = &graphic;
    result.canvas = unit.canvas;
    result.eventCamera = unit.eventCamera;
    result.screenPosition = point;
    result.worldPosition = world;
    result.sortingLayer = unit.sortingLayer;
    result.sortingOrder = unit.sortingOrder;
    result.depth = depth;
    return true;
}

void Cast(const Vector2& point, bool firstOnly, std::vector<RaycastResult>& out) {
    if (UiSystem* ui = UiSystem::Find())
        ui->UpdateRootRects();
    const std::vector<CanvasUnit> units = CanvasOrder::Collect(true);
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        for (int i = static_cast<int>(unit->graphics.size()) - 1; i >= 0; --i) {
            Graphic* graphic = unit->graphics[i].Get();
            RaycastResult result;
            if (graphic && Hit(*graphic, *unit, i, point, result)) {
                out.push_back(std::move(result));
                if (firstOnly)
                    return;
            }
        }
    }
}

}  // namespace

std::vector<RaycastResult> UiRaycast::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> out;
    Cast(screenPoint, false, out);
    return out;
}

RaycastResult UiRaycast::Raycast(const Vector2& screenPoint) {
    std::vector<RaycastResult> out;
    Cast(screenPoint, true, out);
    return out.empty() ? RaycastResult() : std::move(out.front());
}

}  // namespace engine
