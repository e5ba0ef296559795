/*
 * Records each widget call as a DebugGuiCall and answers it from input queued beforehand.
 * PressButton, EnterText and DragWindow append to three queues; Button, TextField and BeginWindow
 * take out the earliest matching entry, so input must be queued before the pass that should see
 * it. Every record goes through Add, which stamps the current window on it and drops the old list
 * when the frame number changes.
 */
#include "engine/debug/HeadlessDebugGui.h"

#include <algorithm>
#include <sstream>

#include "engine/time/Time.h"

namespace engine {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Format(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return out.str();
}

std::string Width(float width) {
    if (width == 0)
        return "";
    // A stream prints 80 as "80", where std::to_string would give "80.000000".
    std::ostringstream out;
    out << " w" << width;
    return out.str();
}

// Leaves `window` at its default of -1; Add fills in the current one.
DebugGuiCall Call(DebugGuiCallKind kind, std::string text = {}, float width = 0, Rect rect = {},
                  bool result = false) {
    DebugGuiCall call;
    call.kind = kind;
    call.text = std::move(text);
    call.width = width;
    call.rect = rect;
    call.result = result;
    return call;
}

}  // namespace

std::string DebugGuiCall::ToString() const {
    switch (kind) {
        case DebugGuiCallKind::BeginWindow:
            return "Window " + std::to_string(window) + " " + Quoted(text) + " " + Format(rect);
        case DebugGuiCallKind::EndWindow:
            return "EndWindow";
        case DebugGuiCallKind::BeginRow:
            return "Row";
        case DebugGuiCallKind::EndRow:
            return "EndRow";
        case DebugGuiCallKind::Label:
            return "Label " + Quoted(text) + Width(width);
        case DebugGuiCallKind::LabelAt:
            return "Label " + Quoted(text) + " at " + Format(rect);
        case DebugGuiCallKind::TextField:
            return "TextField " + Quoted(text) + Width(width) + (result ? " changed" : "");
        case DebugGuiCallKind::Button:
            return "Button " + Quoted(text) + Width(width) + (result ? " clicked" : "");
    }
    // Reached only when `kind` holds a value outside the enumerators.
    return "?";
}

void HeadlessDebugGui::Add(DebugGuiCall call) {
    const int frame = Time::FrameCount();
    // Clearing waits for the first call of a new frame, so a frame that draws nothing leaves the
    // earlier calls readable.
    if (frame != callsFrame_) {
        calls_.clear();
        callsFrame_ = frame;
    }
    call.window = window_;
    calls_.push_back(std::move(call));
}

Rect HeadlessDebugGui::BeginWindow(int id, const Rect& rect, std::string_view title) {
    Rect placed = rect;
    auto drag =
        std::find_if(drags_.begin(), drags_.end(), [&](const Drag& d) { return d.window == id; });
    if (drag != drags_.end()) {
        placed.SetPosition(drag->position);
        // A drag is used once: two queued for the same window move it on two successive
        // BeginWindow calls.
        drags_.erase(drag);
    }
    // Set before Add so that the window's own record carries its id.
    window_ = id;
    fieldInWindow_ = 0;
    Add(Call(DebugGuiCallKind::BeginWindow, std::string(title), 0, placed));
    return placed;
}

void HeadlessDebugGui::EndWindow() {
    // Recorded before window_ is reset, so the end still belongs to its window.
    Add(Call(DebugGuiCallKind::EndWindow));
    window_ = -1;
}

void HeadlessDebugGui::BeginRow() {
    Add(Call(DebugGuiCallKind::BeginRow));
}

void HeadlessDebugGui::EndRow() {
    Add(Call(DebugGuiCallKind::EndRow));
}

void HeadlessDebugGui::Label(std::string_view text, float width) {
    Add(Call(DebugGuiCallKind::Label, std::string(text), width));
}

void HeadlessDebugGui::LabelAt(const Rect& rect, std::string_view text) {
    Add(Call(DebugGuiCallKind::LabelAt, std::string(text), 0, rect));
}

bool HeadlessDebugGui::TextField(std::string& text, float width) {
    // Each field advances the number whether or not text is queued for it, so the second field
    // after BeginWindow is number 1.
    const int field = fieldInWindow_++;
    bool changed = false;
    auto typed = std::find_if(typing_.begin(), typing_.end(), [&](const Typing& t) {
        return t.window == window_ && t.field == field;
    });
    if (typed != typing_.end()) {
        // Compared before the move takes the queued text. Entering the text already there uses up
        // the entry but reports no change.
        changed = typed->text != text;
        text = std::move(typed->text);
        typing_.erase(typed);
    }
    // Recorded last so that the call shows the text after the edit.
    Add(Call(DebugGuiCallKind::TextField, text, width, {}, changed));
    return changed;
}

bool HeadlessDebugGui::Button(std::string_view label, float width) {
    // One press gives one click: with "Copy" queued once and two such buttons in a window, only
    // the first one drawn reports it.
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) {
        return p.label == label && (p.window == anyWindow || p.window == window_);
    });
    const bool clicked = press != presses_.end();
    if (clicked)
        presses_.erase(press);
    Add(Call(DebugGuiCallKind::Button, std::string(label), width, {}, clicked));
    return clicked;
}

std::vector<std::string> HeadlessDebugGui::Lines() const {
    std::vector<std::string> lines;
    for (const DebugGuiCall& call : calls_)
        lines.push_back(call.ToString());
    return lines;
}

void HeadlessDebugGui::PressButton(std::string label, int window) {
    presses_.push_back({std::move(label), window});
}

void HeadlessDebugGui::EnterText(int window, int field, std::string text) {
    typing_.push_back({window, field, std::move(text)});
}

void HeadlessDebugGui::DragWindow(int window, Vector2 position) {
    drags_.push_back({window, position});
}

}  // namespace engine
