#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/debug/DebugGuiBackend.h"
#include "engine/math/Rect.h"

namespace engine {

class HeadlessDebugGui;

// Immediate-mode debug windows, drawn from Component::OnGUI (which runs only while a front
// end is attached). Each pass states the whole interface again:
//
//     void OnGUI() override {
//         windowRect = DebugGui::Window(windowId, windowRect, "Tools", [&] {
//             DebugGui::BeginRow();
//             DebugGui::Label("Content", 100);
//             DebugGui::TextField(content);
//             DebugGui::EndRow();
//             if (DebugGui::Button("Copy"))
//                 Copy(content);
//         });
//         DebugGui::Label(Rect(10, 0, 100, 20), "FPS: 60");
//     }
//
// Widgets inside a window are laid out one under the other, or side by side between
// BeginRow and EndRow; a width of 0 means the natural width (labels) or the rest of the row
// (fields, buttons). Main thread only. Misuse (nested windows, unbalanced rows) is logged
// and repaired, never fatal.
class DebugGui {
public:
    // Draws a window the user can drag by its title and runs `contents` inside it. Returns
    // the window's rectangle after this pass; keep it for the next one.
    static Rect Window(int id, const Rect& rect, std::string_view title,
                       const std::function<void()>& contents);

    static void Label(std::string_view text, float width = 0);
    // A label at a screen rectangle, inside or outside any window.
    static void Label(const Rect& rect, std::string_view text);
    // Edits `text`; true when the user changed it in this pass.
    static bool TextField(std::string& text, float width = 0);
    // True when the user clicked it in this pass.
    static bool Button(std::string_view label, float width = 0);

    static void BeginRow();
    static void EndRow();
    // BeginRow for the lifetime of the object.
    class Row {
    public:
        Row() { BeginRow(); }
        ~Row() { EndRow(); }
        Row(const Row&) = delete;
        Row& operator=(const Row&) = delete;
    };

    // The back end that draws; nullptr installs a fresh headless recorder (the default).
    static void SetBackend(std::shared_ptr<DebugGuiBackend> backend);
    static DebugGuiBackend& Backend();
    // The recorder when the back end is the headless one, else nullptr.
    static HeadlessDebugGui* Headless();
};

}  // namespace engine
