/*
 * Forwards immediate-mode widget calls to the installed back end while keeping its begin and end
 * calls paired. Two flags, stored with the back end as an engine local, record whether a window or
 * a row is open; Window, BeginRow and EndRow check them before forwarding. Labels, fields and
 * buttons pass straight through without consulting the flags.
 */
#include "engine/debug/DebugGui.h"

#include "engine/debug/HeadlessDebugGui.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

struct GuiState {
    std::shared_ptr<DebugGuiBackend> backend = std::make_shared<HeadlessDebugGui>();
    bool inWindow = false;
    bool inRow = false;
};

GuiState& State() {
    return Engine::Get().Local<GuiState>();
}

// Ends what a window left open, so the back end always sees balanced calls.
void CloseWindow() {
    GuiState& s = State();
    // The row ends first because it was opened inside the window.
    if (s.inRow) {
        s.backend->EndRow();
        s.inRow = false;
    }
    s.backend->EndWindow();
    s.inWindow = false;
}

}  // namespace

Rect DebugGui::Window(int id, const Rect& rect, std::string_view title,
                      const std::function<void()>& contents) {
    GuiState& s = State();
    if (s.inWindow) {
        Log::Error("DebugGui: window \"" + std::string(title) +
                   "\" was opened inside another window and is skipped");
        // The contents do not run, and the caller gets its own rectangle back, so storing the
        // result leaves its position unchanged.
        return rect;
    }
    // Only a row begun outside a window can still be open here, since CloseWindow ends those begun
    // inside one.
    if (s.inRow) {
        Log::Error("DebugGui: a row was left open before window \"" + std::string(title) + "\"");
        s.backend->EndRow();
        s.inRow = false;
    }
    const Rect placed = s.backend->BeginWindow(id, rect, title);
    s.inWindow = true;
    try {
        if (contents)
            contents();
    } catch (...) {
        // Without this, an exception would leave inWindow set and later Window calls would be
        // refused as nested.
        CloseWindow();
        throw;
    }
    if (s.inRow)
        Log::Error("DebugGui: a row was left open in window \"" + std::string(title) + "\"");
    CloseWindow();
    return placed;
}

void DebugGui::Label(std::string_view text, float width) {
    State().backend->Label(text, width);
}

void DebugGui::Label(const Rect& rect, std::string_view text) {
    State().backend->LabelAt(rect, text);
}

bool DebugGui::TextField(std::string& text, float width) {
    return State().backend->TextField(text, width);
}

bool DebugGui::Button(std::string_view label, float width) {
    return State().backend->Button(label, width);
}

void DebugGui::BeginRow() {
    GuiState& s = State();
    if (s.inRow) {
        Log::Error("DebugGui: rows cannot be nested");
        return;
    }
    s.backend->BeginRow();
    s.inRow = true;
}

void DebugGui::EndRow() {
    GuiState& s = State();
    if (!s.inRow) {
        Log::Error("DebugGui: EndRow without BeginRow");
        return;
    }
    s.backend->EndRow();
    s.inRow = false;
}

void DebugGui::SetBackend(std::shared_ptr<DebugGuiBackend> backend) {
    GuiState& s = State();
    s.backend = backend ? std::move(backend) : std::make_shared<HeadlessDebugGui>();
    // Both flags restart because the new back end has seen no begin calls yet.
    s.inWindow = false;
    s.inRow = false;
}

DebugGuiBackend& DebugGui::Backend() {
    return *State().backend;
}

HeadlessDebugGui* DebugGui::Headless() {
    return dynamic_cast<HeadlessDebugGui*>(State().backend.get());
}

}  // namespace engine
