#include "ui/sorting/CanvasSortingGroup.h"

#include "engine/object/GameObject.h"
#include "ui/sorting/SortingGroupModifier.h"

namespace ui {

void CanvasSortingGroup::Collect() {
    targets_.Collect(GetGameObject(), applyToRenderers);
    modifiers_.clear();
    for (SortingGroupModifier* modifier :
         GetGameObject().GetComponentsInChildren<SortingGroupModifier>(true))
        modifiers_.emplace_back(modifier);
    collected_ = true;
}

void CanvasSortingGroup::ApplySortingOrder(int newValue) {
    if (!collected_)
        Collect();
    currentSortingOrder_ = newValue;
    targets_.Apply(newValue, applyToRenderers);
    for (const auto& modifier : modifiers_)
        if (modifier)
            modifier->ApplySortingOrder(newValue);
}

}  // namespace ui
