#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ui {

class CanvasSortingGroup;
class MenuPanelItem;

// The screen manager's record of one panel. A closing panel stays active during its
// animation but is no longer `opened`.
struct PanelItem {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<CanvasSortingGroup> sortingGroup;  // on the panel object itself, or none
    engine::Ref<MenuPanelItem> menuPanelItem;      // on the panel object itself, or none
    bool opened = false;

    // The panel's current place among its parent's children.
    int SiblingIndex() const { return panel ? panel->GetTransform().GetSiblingIndex() : 0; }
};

}  // namespace ui
