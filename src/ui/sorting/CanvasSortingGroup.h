#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/sorting/SortingTargets.h"

namespace ui {

class SortingGroupModifier;

// On a panel: turns the one sorting order the screen manager gives the panel into the
// orders of its canvas, its renderers (particles, models shown in the UI) and the subtrees
// its modifiers mark. Renderers and modifiers are collected when it is created, inactive
// ones included; the modifiers run after the group, parents first, so the deepest modifier
// above a renderer decides its order.
class CanvasSortingGroup : public engine::Component {
public:
    bool applyToRenderers = true;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("applyToRenderers", &CanvasSortingGroup::applyToRenderers));
    }

    void Awake() override { Collect(); }
    void Collect();
    void ApplySortingOrder(int newValue);

    int CurrentSortingOrder() const { return currentSortingOrder_; }

private:
    SortingTargets targets_;
    std::vector<engine::Ref<SortingGroupModifier>> modifiers_;
    int currentSortingOrder_ = 0;
    bool collected_ = false;
};

}  // namespace ui
