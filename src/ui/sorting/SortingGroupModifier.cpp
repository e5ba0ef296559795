#include "ui/sorting/SortingGroupModifier.h"

namespace ui {

void SortingGroupModifier::Collect() {
    targets_.Collect(GetGameObject(), applyToRenderers);
    collected_ = true;
}

void SortingGroupModifier::ApplySortingOrder(int baseValue) {
    if (!collected_)
        Collect();
    int order = 0;
    switch (modifyType) {
        case ModifyType::Relative:
            order = baseValue + value;
            break;
        case ModifyType::Override:
            order = value;
            break;
    }
    targets_.Apply(order, applyToRenderers);
}

}  // namespace ui
