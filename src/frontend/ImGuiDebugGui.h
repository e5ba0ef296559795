#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "engine/debug/DebugGuiBackend.h"

namespace frontend {

// The engine's debug windows drawn with Dear ImGui over the same SDL renderer. BeginFrame
// starts ImGui's frame before the engine's OnGUI phase calls in; Render draws ImGui's lists
// as SDL geometry, one clip rectangle per command. Rectangles the game gives are engine
// screen pixels from the top-left, placed where the screen lies in the window. The font is the
// game's own (given by file) with the common Chinese glyphs, so debug texts in either
// language read; without it ImGui's built-in Latin font is used.
class ImGuiDebugGui final : public engine::DebugGuiBackend {
public:
    ImGuiDebugGui(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontFile);
    ~ImGuiDebugGui() override;
    ImGuiDebugGui(const ImGuiDebugGui&) = delete;
    ImGuiDebugGui& operator=(const ImGuiDebugGui&) = delete;

    bool Handle(const SDL_Event& event);
    // Whether ImGui wants the mouse or keyboard (a debug window is under the pointer).
    bool WantsMouse() const;
    bool WantsKeyboard() const;
    void SetScreenOffset(float x, float y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    void BeginFrame();
    void Render();

    engine::Rect BeginWindow(int id, const engine::Rect& rect, std::string_view title) override;
    void EndWindow() override;
    void BeginRow() override;
    void EndRow() override;
    void Label(std::string_view text, float width) override;
    void LabelAt(const engine::Rect& rect, std::string_view text) override;
    bool TextField(std::string& text, float width) override;
    bool Button(std::string_view label, float width) override;

private:
    void NextWidget();

    SDL_Renderer* renderer_;
    SDL_Texture* fontTexture_ = nullptr;
    std::map<int, engine::Rect> placed_;  // where each window was last reported to be
    float offsetX_ = 0;
    float offsetY_ = 0;
    bool inRow_ = false;
    bool rowStarted_ = false;
    int widget_ = 0;
};

}  // namespace frontend
