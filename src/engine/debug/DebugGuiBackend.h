#pragma once

#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

// What draws the debug windows of DebugGui. The desktop front end implements it with an
// immediate-mode GUI library; the headless one records the calls (HeadlessDebugGui).
// Rectangles are in screen pixels, x to the right and y down from the top-left corner.
// A width of 0 means the natural width for labels and the rest of the row for fields and
// buttons.
class DebugGuiBackend {
public:
    virtual ~DebugGuiBackend() = default;

    // Starts a window that the user can drag by its title bar; returns where the window is
    // now (moved if it was dragged).
    virtual Rect BeginWindow(int id, const Rect& rect, std::string_view title) = 0;
    virtual void EndWindow() = 0;
    // Widgets between these go side by side instead of one under the other.
    virtual void BeginRow() = 0;
    virtual void EndRow() = 0;

    // Next in the window's layout.
    virtual void Label(std::string_view text, float width) = 0;
    // At a fixed screen rectangle, outside any window.
    virtual void LabelAt(const Rect& rect, std::string_view text) = 0;
    // Edits `text` in place; true when the user changed it during this pass.
    virtual bool TextField(std::string& text, float width) = 0;
    // True when the user clicked it during this pass.
    virtual bool Button(std::string_view label, float width) = 0;
};

}  // namespace engine
