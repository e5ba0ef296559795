#include "frontend/DesktopFrontEnd.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "engine/system/Screen.h"
#include "engine/ui/TextMeasure.h"
#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawer.h"
#include "frontend/GlyphRunCache.h"
#include "frontend/ImGuiDebugGui.h"
#include "frontend/SdlAudioMixer.h"
#include "frontend/TextureCache.h"

namespace frontend {

namespace {
// The window at the phone's size would not fit most desktops: it opens at this share of the
// usable desktop height unless --window says otherwise.
constexpr float kDesktopShare = 0.9f;
const SDL_Color kLetterbox{0, 0, 0, 255};
}  // namespace

SDL_Rect DesktopFrontEnd::FitScreen(int drawableWidth, int drawableHeight, int screenWidth,
                                    int screenHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return {0, 0, std::max(1, drawableWidth), std::max(1, drawableHeight)};
    const double scale = std::min(static_cast<double>(drawableWidth) / screenWidth,
                                  static_cast<double>(drawableHeight) / screenHeight);
    const int w = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
    return {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const engine::LaunchOptions& options) {
    std::unique_ptr<DesktopFrontEnd> frontEnd(new DesktopFrontEnd());
    std::string error;
    if (!frontEnd->Create(options, error))
        throw engine::FrontEndUnavailable("The window could not be opened: " + error +
                                          " (--headless runs the game without one)");
    frontEnd->Attach();
    return frontEnd;
}

namespace {

bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Starts SDL's video on a driver that shows a window on the display that is set. SDL would
// otherwise fall through to its offscreen driver when the display cannot be reached, and the
// game would run in a window nobody sees. A driver named in SDL_VIDEODRIVER is taken as it is.
bool StartVideo(std::string& error) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Set("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        error = SDL_GetError();
        return false;
    }
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        // Only the drivers of the display variables that are set: asking another one
        // prints its own complaints.
        if (!(driver == "x11" && Set("DISPLAY")) &&
            !(driver == "wayland" && Set("WAYLAND_DISPLAY")))
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        tried += (tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
    }
    const char* x11 = std::getenv("DISPLAY");
    error = "no display could be reached" +
            std::string(Set("DISPLAY") ? std::string(" at DISPLAY=") + x11 : "") +
            (tried.empty() ? "" : " (" + tried + ")");
    return false;
}

}  // namespace

bool DesktopFrontEnd::Create(const engine::LaunchOptions& options, std::string& error) {
    if (!StartVideo(error))
        return false;
    if (TTF_Init() != 0) {
        error = std::string("fonts: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    fonts_ = std::make_shared<FontLibrary>();
    if (!fonts_->Load(engine::Paths::AssetsPath(), error))
        return false;

    int width = engine::Screen::DefaultWidth, height = engine::Screen::DefaultHeight;
    if (options.window) {
        width = options.window->width;
        height = options.window->height;
    } else {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h) {
            const float scale = usable.h * kDesktopShare / height;
            width = static_cast<int>(width * scale);
            height = static_cast<int>(height * scale);
        }
    }
    window_ = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    const Uint32 vsync = RendererFlags(options);
    renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    if (!renderer_) {
        error = std::string("renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    vsync_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
        mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void DesktopFrontEnd::Attach() {
    engine::Engine& engine = engine::Engine::Get();
    engine.SetHasFrontEnd(true);
    engine::TextMeasure::Set(fonts_);
    textures_ = std::make_unique<TextureCache>(renderer_);
    runs_ = std::make_unique<GlyphRunCache>(renderer_, *fonts_);
    drawer_ = std::make_unique<FrameDrawer>(renderer_, *textures_, fonts_.get(), runs_.get());
    input_ = std::make_shared<SdlInput>();
    engine::Input::SetSource(input_);
    mixer_ = std::make_shared<SdlAudioMixer>();
    mixer_->Open();
    engine::Audio::SetBackend(mixer_);
    debugGui_ = std::make_shared<ImGuiDebugGui>(window_, renderer_, fonts_->FallbackFile());
    engine::DebugGui::SetBackend(debugGui_);
    engine::ScreenCapture::SetScreenReader(
        [this](int& w, int& h, std::vector<engine::Color32>& pixels) {
            return ReadPixels(w, h, pixels);
        });
    engine::Graphics::EnsureFrameHooks();
    SDL_StartTextInput();
    UpdateScreenArea();
}

DesktopFrontEnd::~DesktopFrontEnd() {
    if (drawer_) {
        // Give the engine its headless stand-ins back before the window goes.
        engine::Engine& engine = engine::Engine::Get();
        engine.SetHasFrontEnd(false);
        engine::TextMeasure::Set(nullptr);
        engine::ScreenCapture::SetScreenReader({});
        engine::Audio::SetBackend(nullptr);
        engine::DebugGui::SetBackend(nullptr);
        engine::Input::SetSource(nullptr);
    }
    drawer_.reset();
    debugGui_.reset();
    mixer_.reset();
    runs_.reset();
    textures_.reset();
    fonts_.reset();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (ttfStarted_)
        TTF_Quit();
    SDL_Quit();
}

void DesktopFrontEnd::UpdateScreenArea() {
    int drawableW = 0, drawableH = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableW, &drawableH);
    SDL_GetWindowSize(window_, &windowW, &windowH);
    area_ = FitScreen(drawableW, drawableH, engine::Screen::DefaultWidth,
                      engine::Screen::DefaultHeight);
    if (area_.w != engine::Screen::Width() || area_.h != engine::Screen::Height())
        engine::Screen::SetResolution(area_.w, area_.h);
    float dpi = 0;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const float pixelsPerUnit = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        engine::Screen::SetDpi(dpi * pixelsPerUnit);
    input_->SetScreenArea(ScreenArea{static_cast<float>(area_.x), static_cast<float>(area_.y),
                                     static_cast<float>(area_.w), static_cast<float>(area_.h),
                                     pixelsPerUnit});
    debugGui_->SetScreenOffset(static_cast<float>(area_.x), static_cast<float>(area_.y));
}

Uint32 DesktopFrontEnd::RendererFlags(const engine::LaunchOptions& options) {
    // A --frames run goes as fast as it can: waiting for the display would hold it.
    return options.frames ? 0u : static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC);
}

int DesktopFrontEnd::EventWaitMilliseconds(bool focused, bool minimised) {
    return focused && !minimised ? 0 : IdleFrameMilliseconds;
}

bool DesktopFrontEnd::PacesFrames() const {
    return vsync_ && vsyncHolds_ && EventWaitMilliseconds(focused_, minimised_) == 0;
}

void DesktopFrontEnd::TimePresent() {
    // Some displays (a virtual one, say) report vsync but do not wait for it: then the
    // frames would run unchecked, so after a second's worth of presents that came much
    // faster than the refresh the main loop paces them itself.
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!vsync_ || !vsyncHolds_ || !PacesFrames()) {
        presentsTimed_ = 0;
        return;
    }
    if (presentsTimed_ == 0)
        firstPresent_ = now;
    if (++presentsTimed_ <= refreshRate_)
        return;
    const double seconds = static_cast<double>(now - firstPresent_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    if (seconds < 0.5 * (presentsTimed_ - 1) / refreshRate_) {
        vsyncHolds_ = false;
        engine::Log::Info(
            "The display does not hold presents to its refresh; frames are paced "
            "by the game's frame rate");
    }
    presentsTimed_ = refreshRate_ * 1000;  // measured once
}

void DesktopFrontEnd::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            engine::Application::Quit();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreenArea();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            engine::Engine::Get().SetPaused(true);
            mixer_->SetApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            engine::Engine::Get().SetPaused(false);
            mixer_->SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            minimised_ = false;
            break;
        default:
            break;
    }
}

void DesktopFrontEnd::HandleEvent(const SDL_Event& event) {
    debugGui_->Handle(event);
    if (event.type == SDL_QUIT) {
        engine::Application::Quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(event.window);
        return;
    }
    const bool mouse = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                       event.type == SDL_MOUSEWHEEL;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT;
    // What a debug window takes does not reach the game as well (releases always do).
    if ((mouse && debugGui_->WantsMouse()) || (keys && debugGui_->WantsKeyboard()))
        return;
    input_->Handle(event);
}

void DesktopFrontEnd::BeginFrame() {
    SDL_Event event;
    // In the background the game is paused: it waits for the window's events (focus coming
    // back wakes it at once) and otherwise shows a few frames a second.
    if (const int wait = EventWaitMilliseconds(focused_, minimised_);
        wait > 0 && SDL_WaitEventTimeout(&event, wait))
        HandleEvent(event);
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    debugGui_->BeginFrame();
}

void DesktopFrontEnd::EndFrame() {
    if (minimised_) {
        // Nothing shows: the frame is not drawn.
        debugGui_->Render();
        runs_->EndFrame();
        textures_->Sweep();
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(renderer_);
    const TargetMapping screen{static_cast<float>(area_.x), static_cast<float>(area_.y), 1.0f,
                               static_cast<float>(engine::Screen::Height())};
    drawer_->Draw(engine::Graphics::LastFrame(), screen);
    debugGui_->Render();
    engine::ScreenCapture::WriteFromScreenReader();
    SDL_RenderPresent(renderer_);
    TimePresent();
    runs_->EndFrame();
    textures_->Sweep();
}

bool DesktopFrontEnd::ReadPixels(int& width, int& height, std::vector<engine::Color32>& pixels) {
    // The screen's part of the window, without the letterbox bars.
    width = area_.w;
    height = area_.h;
    std::vector<engine::Color32> rows(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, &area_, SDL_PIXELFORMAT_RGBA32, rows.data(), width * 4) !=
        0)
        return false;
    pixels.resize(rows.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * width, width,
                    pixels.data() + static_cast<size_t>(y) * width);
    return true;
}

std::unique_ptr<engine::FrontEnd> CreateDesktopFrontEnd(const engine::LaunchOptions& options) {
    if (options.headless)
        return nullptr;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        engine::Log::Info(
            "No display found (DISPLAY and WAYLAND_DISPLAY are not set); running headless");
        return nullptr;
    }
    return DesktopFrontEnd::Open(options);
}

}  // namespace frontend
