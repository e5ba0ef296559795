#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       float (*read)(const ILayoutElement&), float fallback) {
    float value = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (auto& c : rect.GetGameObject().Components()) {
        auto* element = ComponentCast<const ILayoutElement>(c.get());
        if (!element || !c->IsActiveAndEnabled())
            continue;
        const int priority = element->LayoutPriority();
        if (found && priority < bestPriority)
            continue;
        const float v = read(*element);
        if (v < 0)
            continue;
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else {
            value = std::max(value, v);
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                  : GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    for (auto& c : object.Components())
        if (auto* ignorer = ComponentCast<const ILayoutIgnorer>(c.get()))
            if (c->IsActiveAndEnabled() && ignorer->IgnoreLayout())
                return true;
    return false;
}

}  // namespace engine
