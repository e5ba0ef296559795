#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"

namespace ui {

// Fits panels into a screen rectangle by their anchors. Nothing in the game calls it, so
// placing it changes nothing until a caller applies an area.
class SetCanvasBounds : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> panels;

    // The whole screen.
    engine::Rect GetSafeArea() const;
    // Sets every panel's anchors from the area, the area's x read against the screen's height
    // and its y against the width, as the panels were laid out for.
    void ApplySafeArea(const engine::Rect& area);
    const engine::Rect& LastSafeArea() const { return lastSafeArea_; }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("panels", &SetCanvasBounds::panels));
    }

private:
    engine::Rect lastSafeArea_;
};

}  // namespace ui
