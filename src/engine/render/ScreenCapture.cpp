#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderState.h"
#include "engine/runtime/Engine.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"

namespace engine {

namespace {

int ClampSuperSize(int superSize) {
    const int clamped = std::clamp(superSize, 1, ScreenCapture::MaxSuperSize);
    if (clamped != superSize)
        Log::Warning("Screen capture: super size " + std::to_string(superSize) + " taken as " +
                     std::to_string(clamped));
    return clamped;
}

// The screen must show a frame of the current size before it is written.
void EnsureScreenDrawn(RenderState& state) {
    if (!state.anyFrameDrawn || state.screen.Width() != Screen::Width() ||
        state.screen.Height() != Screen::Height())
        FrameRenderer(state).DrawFrame();
}

std::vector<uint8_t> Encode(const RenderState& state, int superSize) {
    const RenderTexture& screen = state.screen;
    const int width = screen.Width();
    const int height = screen.Height();
    const auto& pixels = screen.Pixels32();
    // Each screen pixel becomes a superSize x superSize block; rows go top first in the file.
    return ImageCodec::EncodePng(width * superSize, height * superSize, [&](int y, Color32* row) {
        const int sy = height - 1 - y / superSize;
        const Color32* in = pixels.data() + static_cast<size_t>(sy) * width;
        for (int x = 0; x < width * superSize; ++x)
            row[x] = in[x / superSize];
    });
}

void Write(const RenderState& state, const std::filesystem::path& path, int superSize) {
    const std::vector<uint8_t> png = Encode(state, superSize);
    if (png.empty()) {
        Log::Error("Screen capture " + path.string() + " could not be encoded");
        return;
    }
    WriteFileAtomically(path, std::span<const uint8_t>(png));
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize) {
    if (path.empty()) {
        Log::Error("Screen capture: no file name given");
        return;
    }
    superSize = ClampSuperSize(superSize);
    RenderState& state = GetRenderState();
    if (Engine::Get().InFrame()) {
        state.captures.push_back({path, superSize});
        return;
    }
    EnsureScreenDrawn(state);
    Write(state, path, superSize);
}

std::vector<uint8_t> ScreenCapture::EncodeScreenToPng(int superSize) {
    RenderState& state = GetRenderState();
    EnsureScreenDrawn(state);
    return Encode(state, ClampSuperSize(superSize));
}

void ScreenCapture::WritePending() {
    RenderState& state = GetRenderState();
    if (state.captures.empty())
        return;
    auto captures = std::move(state.captures);
    state.captures.clear();
    EnsureScreenDrawn(state);
    for (const auto& capture : captures)
        Write(state, capture.path, capture.superSize);
}

}  // namespace engine
