#pragma once

#include <string>
#include <vector>

#include "engine/debug/DebugGuiBackend.h"
#include "engine/fields/Enum.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class DebugGuiCallKind {
    BeginWindow,
    EndWindow,
    BeginRow,
    EndRow,
    Label,
    LabelAt,
    TextField,
    Button
};
ENGINE_ENUM(DebugGuiCallKind, BeginWindow, EndWindow, BeginRow, EndRow, Label, LabelAt, TextField,
            Button)

// One call made to the debug GUI back end.
struct DebugGuiCall {
    DebugGuiCallKind kind = DebugGuiCallKind::Label;
    int window = -1;   // id of the window it was made in, -1 outside windows
    Rect rect;         // of a window (where it ended up) or of a label at a rectangle
    std::string text;  // title, label, the field's text after the pass, or the button's label
    float width = 0;
    bool result = false;  // a button clicked, a field changed

    // e.g. `Button "Copy" w80 clicked`, `Window 3 "Tools" (10, 10, 500, 100)`.
    std::string ToString() const;
};

// The headless back end: draws nothing, records the calls of the latest frame that drew
// (calls of a new frame replace those of the previous one), and plays back input queued by
// tests: button presses, typed text and window drags, each used by the first matching call.
class HeadlessDebugGui final : public DebugGuiBackend {
public:
    static constexpr int anyWindow = -2;

    Rect BeginWindow(int id, const Rect& rect, std::string_view title) override;
    void EndWindow() override;
    void BeginRow() override;
    void EndRow() override;
    void Label(std::string_view text, float width) override;
    void LabelAt(const Rect& rect, std::string_view text) override;
    bool TextField(std::string& text, float width) override;
    bool Button(std::string_view label, float width) override;

    const std::vector<DebugGuiCall>& Calls() const { return calls_; }
    // The calls as ToString lines.
    std::vector<std::string> Lines() const;
    void Clear() { calls_.clear(); }

    // The next Button with this label (in that window) reports a click.
    void PressButton(std::string label, int window = anyWindow);
    // The next pass of the field number `field` (0 for the first) of a window gets this text.
    void EnterText(int window, int field, std::string text);
    // The next BeginWindow of that id finds the window dragged to `position`.
    void DragWindow(int window, Vector2 position);

private:
    void Add(DebugGuiCall call);

    struct Press {
        std::string label;
        int window;
    };
    struct Typing {
        int window, field;
        std::string text;
    };
    struct Drag {
        int window;
        Vector2 position;
    };

    std::vector<DebugGuiCall> calls_;
    int callsFrame_ = -1;
    int window_ = -1;
    int fieldInWindow_ = 0;
    std::vector<Press> presses_;
    std::vector<Typing> typing_;
    std::vector<Drag> drags_;
};

}  // namespace engine
