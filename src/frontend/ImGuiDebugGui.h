#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "engine/debug/DebugGuiBackend.h"

namespace frontend {

// What ImGui is told of the window, in one unit system: drawable pixels. SDL reports sizes
// and the mouse in window units, which on a high-dpi display are several pixels each; the
// renderer, the clip rectangles and the game's rectangles are all in pixels.
struct DebugGuiFrame {
    float displayWidth = 0, displayHeight = 0;
    float framebufferScaleX = 1, framebufferScaleY = 1;
    float mouseX = 0, mouseY = 0;
    bool mouseKnown = false;
};
// The frame as SDL's ImGui backend set it (window units) turned into drawable pixels.
DebugGuiFrame InDrawablePixels(const DebugGuiFrame& windowUnits, int drawableWidth,
                               int drawableHeight);

// The engine's debug windows drawn with Dear ImGui over the same SDL renderer. BeginFrame
// starts ImGui's frame before the engine's OnGUI phase calls in; Render draws ImGui's lists
// as SDL geometry, one clip rectangle per command. Everything is in drawable pixels: the
// rectangles the game gives are engine screen pixels from the top-left, placed where the
// screen lies in the window (SetScreenOffset, in pixels too). The font is the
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
