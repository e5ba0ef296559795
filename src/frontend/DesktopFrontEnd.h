#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/LaunchOptions.h"
#include "frontend/SdlInput.h"

namespace frontend {

class FontLibrary;
class FrameDrawer;
class GlyphRunCache;
class ImGuiDebugGui;
class SdlAudioMixer;
class TextureCache;

// The game's desktop window. The engine's phone-portrait screen (750 x 1624 by default) is
// shown as large as the window allows at its aspect, letterboxed, and the engine's Screen
// takes that size in drawable pixels (and the display's dpi), so the canvases lay out for the
// pixels they are drawn in. Closing the window quits like Application::Quit; losing the focus
// pauses the application and regaining it resumes. While it is open the engine runs its
// debug windows, measures texts with the real font, plays sound and captures the window.
class DesktopFrontEnd final : public engine::FrontEnd {
public:
    static constexpr const char* Title = "Train Arena";

    ~DesktopFrontEnd() override;

    // Opens the window; throws engine::FrontEndUnavailable (saying why) when the display, the
    // window or its renderer cannot be had.
    static std::unique_ptr<DesktopFrontEnd> Open(const engine::LaunchOptions& options);

    void BeginFrame() override;
    void EndFrame() override;

    // The largest rectangle of the screen's aspect inside a drawable of that size, centred.
    static SDL_Rect FitScreen(int drawableWidth, int drawableHeight, int screenWidth,
                              int screenHeight);

private:
    DesktopFrontEnd() = default;
    bool Create(const engine::LaunchOptions& options, std::string& error);
    void Attach();
    void UpdateScreenArea();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool ReadPixels(int& width, int& height, std::vector<engine::Color32>& pixels);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect area_{};  // where the screen is drawn, in drawable pixels
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<GlyphRunCache> runs_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::shared_ptr<SdlInput> input_;
    std::shared_ptr<SdlAudioMixer> mixer_;
    std::shared_ptr<ImGuiDebugGui> debugGui_;
    bool ttfStarted_ = false;
};

// The front end the game starts with: a window where a display is set (DISPLAY or
// WAYLAND_DISPLAY) and --headless is not given, else nothing (with a line saying so). A
// display that is set but cannot be reached throws engine::FrontEndUnavailable.
std::unique_ptr<engine::FrontEnd> CreateDesktopFrontEnd(const engine::LaunchOptions& options);

}  // namespace frontend
