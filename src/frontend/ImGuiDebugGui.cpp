/*
 * Runs Dear ImGui on an SDL renderer and offers it to the engine as simple windows, rows and
 * widgets. The constructor sets up the context, the font atlas and its texture. Each frame,
 * BeginFrame converts the input state to pixels and opens ImGui's frame, the widget calls fill it
 * between BeginWindow and EndWindow, and Render closes it and sends the triangles to SDL. Widgets
 * share a per-window counter and the row flags, through which NextWidget gives each its place and
 * ImGui ID.
 */
#include "frontend/ImGuiDebugGui.h"

#include <filesystem>
#include <string>

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/system/Log.h"

namespace frontend {

namespace {

constexpr float kFontPixels = 16.0f;

// The game's font with Latin and the common Chinese glyphs; ImGui's own font when the file
// cannot be read.
void AddDebugFont(ImGuiIO& io, const std::string& fontFile) {
    // The error code keeps the file test from throwing, and the test itself comes first because
    // ImGui may assert on a font file it cannot open.
    std::error_code error;
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, error) &&
        io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels, nullptr,
                                     io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
        return;
    engine::Log::Info("Debug windows use the built-in font (" + fontFile + " not readable)");
    io.Fonts->AddFontDefault();
}

}  // namespace

// With an 800x600 window on a 1600x1200 drawable, a mouse at (100, 50) becomes (200, 100). A
// window size of zero gives a ratio of 1 instead of a division by zero.
DebugGuiFrame InDrawablePixels(const DebugGuiFrame& units, int drawableWidth, int drawableHeight) {
    DebugGuiFrame pixels = units;
    const float perUnitX =
        units.displayWidth > 0 ? static_cast<float>(drawableWidth) / units.displayWidth : 1.0f;
    const float perUnitY =
        units.displayHeight > 0 ? static_cast<float>(drawableHeight) / units.displayHeight : 1.0f;
    pixels.displayWidth = static_cast<float>(drawableWidth);
    pixels.displayHeight = static_cast<float>(drawableHeight);
    // The display size is already in pixels, so any other scale would make Render enlarge the clip
    // rectangles a second time.
    pixels.framebufferScaleX = pixels.framebufferScaleY = 1;
    if (units.mouseKnown) {
        pixels.mouseX = units.mouseX * perUnitX;
        pixels.mouseY = units.mouseY * perUnitY;
    }
    return pixels;
}

// The order matters: the context must exist before the IO is touched, and the font must be added
// before the atlas is built by asking for its pixels. Those pixels belong to the atlas and are not
// freed here.
ImGuiDebugGui::ImGuiDebugGui(SDL_Window* window, SDL_Renderer* renderer,
                             const std::string& fontFile)
    : renderer_(renderer) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // windows are placed by the game, not remembered by ImGui
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    AddDebugFont(io, fontFile);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    fontTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
    if (fontTexture_) {
        SDL_UpdateTexture(fontTexture_, nullptr, pixels, width * 4);
        SDL_SetTextureBlendMode(fontTexture_, SDL_BLENDMODE_BLEND);
    }
    // Render gets this pointer back from each command that draws with the atlas.
    io.Fonts->SetTexID(fontTexture_);
}

// The SDL backend shuts down first, while the context it works on still exists.
ImGuiDebugGui::~ImGuiDebugGui() {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    if (fontTexture_)
        SDL_DestroyTexture(fontTexture_);
}

bool ImGuiDebugGui::Handle(const SDL_Event& event) {
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

bool ImGuiDebugGui::WantsMouse() const {
    return ImGui::GetIO().WantCaptureMouse;
}

// Follows text entry rather than ImGui's wider keyboard capture, so the game keeps its keys until
// a text field is being edited.
bool ImGuiDebugGui::WantsKeyboard() const {
    return ImGui::GetIO().WantTextInput;
}

// The conversion has to sit between the two NewFrame calls: the backend's call writes the display
// size in window units, and ImGui's call lays the frame out by it. If the output size cannot be
// read, the frame stays in window units.
void ImGuiDebugGui::BeginFrame() {
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    DebugGuiFrame frame;
    frame.displayWidth = io.DisplaySize.x;
    frame.displayHeight = io.DisplaySize.y;
    frame.mouseKnown = ImGui::IsMousePosValid(&io.MousePos);
    frame.mouseX = io.MousePos.x;
    frame.mouseY = io.MousePos.y;
    int drawableWidth = 0, drawableHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight) == 0 &&
        drawableWidth > 0 && drawableHeight > 0) {
        frame = InDrawablePixels(frame, drawableWidth, drawableHeight);
        io.DisplaySize = ImVec2(frame.displayWidth, frame.displayHeight);
        io.DisplayFramebufferScale = ImVec2(frame.framebufferScaleX, frame.framebufferScaleY);
        if (frame.mouseKnown)
            io.MousePos = ImVec2(frame.mouseX, frame.mouseY);
    }
    ImGui::NewFrame();
}

void ImGuiDebugGui::Render() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data)
        return;
    const ImVec2 origin = data->DisplayPos;
    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback)
                continue;
            // ClipRect holds two corners, not a size: (10, 20, 110, 70) with origin 0 and scale 1
            // gives x 10, y 20, width 100, height 50.
            const SDL_Rect clip{static_cast<int>((cmd.ClipRect.x - origin.x) * scale.x),
                                static_cast<int>((cmd.ClipRect.y - origin.y) * scale.y),
                                static_cast<int>((cmd.ClipRect.z - cmd.ClipRect.x) * scale.x),
                                static_cast<int>((cmd.ClipRect.w - cmd.ClipRect.y) * scale.y)};
            if (clip.w <= 0 || clip.h <= 0)
                continue;
            SDL_RenderSetClipRect(renderer_, &clip);
            // A command's indices count from its own VtxOffset, so the base pointer moves there
            // and the vertex count shrinks by as much. Position, colour and uv are read in place
            // from the interleaved vertices, with the vertex size as stride.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()),
                                  reinterpret_cast<const float*>(&first->pos), sizeof(ImDrawVert),
                                  reinterpret_cast<const SDL_Color*>(&first->col),
                                  sizeof(ImDrawVert), reinterpret_cast<const float*>(&first->uv),
                                  sizeof(ImDrawVert),
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                                  list->IdxBuffer.Data + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // Otherwise the last command's clip would cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Passing back the rectangle returned last time leaves the window to ImGui, so a user's drag
// stands. If a drag took x from 10 to 40, passing 40 keeps it there, while passing 10 again moves
// it back.
engine::Rect ImGuiDebugGui::BeginWindow(int id, const engine::Rect& rect, std::string_view title) {
    // The game keeps the returned rectangle; one it changed itself moves the window.
    auto it = placed_.find(id);
    const ImGuiCond cond = it == placed_.end() || !(it->second == rect) ? ImGuiCond_Always : 0;
    if (cond) {
        ImGui::SetNextWindowPos(ImVec2(rect.x + offsetX_, rect.y + offsetY_), cond);
        ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), cond);
    }
    // ImGui shows only the part before "##" but identifies the window by the whole label, so equal
    // titles with different ids stay separate windows.
    const std::string label = std::string(title) + "##" + std::to_string(id);
    ImGui::Begin(label.c_str(), nullptr, ImGuiWindowFlags_NoCollapse);
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    const engine::Rect now(pos.x - offsetX_, pos.y - offsetY_, size.x, size.y);
    placed_[id] = now;
    // Restarting the count gives the nth widget the same ID each frame, which ImGui needs to
    // follow a click or an edit across frames.
    widget_ = 0;
    return now;
}

void ImGuiDebugGui::EndWindow() {
    ImGui::End();
}

void ImGuiDebugGui::BeginRow() {
    inRow_ = true;
    rowStarted_ = false;
}

void ImGuiDebugGui::EndRow() {
    inRow_ = false;
}

// Pushes an ID that the calling widget must pop. The first widget of a row starts its line, and
// later ones join it through SameLine.
void ImGuiDebugGui::NextWidget() {
    if (inRow_ && rowStarted_)
        ImGui::SameLine();
    rowStarted_ = true;
    ImGui::PushID(widget_++);
}

void ImGuiDebugGui::Label(std::string_view text, float width) {
    NextWidget();
    if (width > 0)
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
    // Taking both ends of the text needs no terminating null and leaves percent signs literal.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (width > 0)
        ImGui::PopTextWrapPos();
    ImGui::PopID();
}

// Goes on the foreground list, above the windows, so it needs no open window and takes no widget
// ID.
void ImGuiDebugGui::LabelAt(const engine::Rect& rect, std::string_view text) {
    ImGui::GetForegroundDrawList()->AddText(ImVec2(rect.x + offsetX_, rect.y + offsetY_),
                                            IM_COL32(255, 255, 255, 255), text.data(),
                                            text.data() + text.size());
}

bool ImGuiDebugGui::TextField(std::string& text, float width) {
    NextWidget();
    // A negative width stretches the field to the window's right edge, less one pixel.
    ImGui::SetNextItemWidth(width > 0 ? width : -1.0f);
    const bool changed = ImGui::InputText("##field", &text);
    ImGui::PopID();
    return changed;
}

// A width of 0 lets ImGui fit the button to its label. The copy supplies the terminating null that
// a string_view does not promise.
bool ImGuiDebugGui::Button(std::string_view label, float width) {
    NextWidget();
    const std::string text(label);
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(width, 0));
    ImGui::PopID();
    return clicked;
}

}  // namespace frontend
