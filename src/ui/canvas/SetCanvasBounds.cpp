/*
 * Converts a pixel rectangle into normalised anchors and writes the same pair to each listed
 * panel, remembering the area last applied.
 */
#include "ui/canvas/SetCanvasBounds.h"

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"

namespace ui {

engine::Rect SetCanvasBounds::GetSafeArea() const {
    return engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                        static_cast<float>(engine::Screen::Height()));
}

void SetCanvasBounds::ApplySafeArea(const engine::Rect& area) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The y axis is flipped, so the area's far y edge gives the minimum. On a 1000 by 2000 screen,
    // x 100, y 50, width 1800, height 900 gives anchors (0.05, 0.05) to (0.95, 0.95).
    const engine::Vector2 anchorMin(1 - (area.y + area.height) / w, area.x / h);
    const engine::Vector2 anchorMax(1 - area.y / w, (area.x + area.width) / h);
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::RectTransform* panel = panels[i].Get();
        // A missing panel is logged with its index and the others are still fitted.
        if (!panel) {
            engine::Log::Error(core::Format("SetCanvasBounds {0}: panels[{1}] is missing",
                                            GetGameObject().Name(), i),
                               this);
            continue;
        }
        panel->SetAnchorMin(anchorMin);
        panel->SetAnchorMax(anchorMax);
    }
    lastSafeArea_ = area;
}

}  // namespace ui
