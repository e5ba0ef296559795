#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "ui/sorting/ModifyType.h"
#include "ui/sorting/SortingTargets.h"

namespace ui {

// Inside a panel: draws its subtree above or below the rest of the panel, by an offset from
// the panel's sorting order (Relative) or at a fixed order (Override).
class SortingGroupModifier : public engine::Component {
public:
    bool applyToRenderers = true;
    ModifyType modifyType = ModifyType::Relative;
    int value = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("applyToRenderers", &SortingGroupModifier::applyToRenderers),
            engine::Field("modifyType", &SortingGroupModifier::modifyType),
            engine::Field("value", &SortingGroupModifier::value));
    }

    void Awake() override { Collect(); }
    // Collects the renderers below and the canvas here (again after the tree changed).
    void Collect();
    // Gives the renderers and the canvas the order made from the group's order.
    void ApplySortingOrder(int baseValue);

    const SortingTargets& Targets() const { return targets_; }

private:
    SortingTargets targets_;
    bool collected_ = false;
};

}  // namespace ui
