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

    // Frames a second shown while the window is in the background or minimised.
    static constexpr int IdleFrameMilliseconds = 250;

    void BeginFrame() override;
    void EndFrame() override;
    bool PacesFrames() const override;

    // The renderer's flags for the launch options: vsync, except in a --frames run.
    static Uint32 RendererFlags(const engine::LaunchOptions& options);
    // How long a frame waits for the window's events: 0 (not at all) while the window has the
    // focus and shows, else IdleFrameMilliseconds.
    static int EventWaitMilliseconds(bool focused, bool minimised);

    // The largest rectangle of the screen's aspect inside a drawable of that size, centred.
    static SDL_Rect FitScreen(int drawableWidth, int drawableHeight, int screenWidth,
                              int screenHeight);

private:
    DesktopFrontEnd() = default;
    bool Create(const engine::LaunchOptions& options, std::string& error);
    void Attach();
    void UpdateScreenArea();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void TimePresent();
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
    bool focused_ = true;
    bool minimised_ = false;
    bool vsync_ = false;      // the renderer waits for the refresh when it presents
    bool vsyncHolds_ = true;  // and presents are seen to take that long
    int refreshRate_ = 60;
    int presentsTimed_ = 0;
    Uint64 firstPresent_ = 0;
};

// The front end the game starts with: a window where a display is set (DISPLAY or
// WAYLAND_DISPLAY) and --headless is not given, else nothing (with a line saying so). A
// display that is set but cannot be reached throws engine::FrontEndUnavailable.
std::unique_ptr<engine::FrontEnd> CreateDesktopFrontEnd(const engine::LaunchOptions& options);

}  // namespace frontend
