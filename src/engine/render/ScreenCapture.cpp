/*
 * Turns the drawn screen into PNG files by two routes. Without a screen reader, a request made
 * during a frame is queued for WritePending, which encodes the headless picture on the calling
 * thread; a request between frames is written at once. With a reader installed, requests wait for
 * WriteFromScreenReader, which reads the pixels on the calling thread and passes encoding and
 * writing to a background task. The queue and the running tasks are kept in the render state.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <chrono>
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
    // A size change since the last frame also forces a redraw, as the stored picture would have
    // the old dimensions.
    if (!state.anyFrameDrawn || state.screen.Width() != Screen::Width() ||
        state.screen.Height() != Screen::Height())
        FrameRenderer(state).DrawFrame();
}

// Pixels bottom row first, as textures keep them.
std::vector<uint8_t> Encode(int width, int height, const std::vector<Color32>& pixels,
                            int superSize) {
    // An empty result stands for failure, which WritePng logs. The check also keeps the row reads
    // below inside the pixel buffer.
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    // Each screen pixel becomes a superSize x superSize block; rows go top first in the file.
    return ImageCodec::EncodePng(width * superSize, height * superSize, [&](int y, Color32* row) {
        // Flips and enlarges in one step: with height 4 and superSize 2, file rows 0 and 1 read
        // screen row 3, and file row 7 reads screen row 0.
        const int sy = height - 1 - y / superSize;
        const Color32* in = pixels.data() + static_cast<size_t>(sy) * width;
        for (int x = 0; x < width * superSize; ++x)
            row[x] = in[x / superSize];
    });
}

std::vector<uint8_t> Encode(RenderState& state, int superSize) {
    const RenderTexture& screen = state.PaintedScreen();
    return Encode(screen.Width(), screen.Height(), screen.Pixels32(), superSize);
}

void WritePng(const std::vector<uint8_t>& png, const std::filesystem::path& path) {
    if (png.empty()) {
        Log::Error("Screen capture " + path.string() + " could not be encoded");
        return;
    }
    if (WriteFileAtomically(path, std::span<const uint8_t>(png)))
        Log::Info("Screen capture written to " + path.string());
}

void Write(RenderState& state, const std::filesystem::path& path, int superSize) {
    WritePng(Encode(state, superSize), path);
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path, int superSize) {
    if (path.empty()) {
        Log::Error("Screen capture: no file name given");
        return;
    }
    superSize = ClampSuperSize(superSize);
    RenderState& state = GetRenderState();
    if (Engine::Get().InFrame() || state.screenReader) {
        state.captures.push_back({path, superSize});
        return;
    }
    EnsureScreenDrawn(state);
    Write(state, path, superSize);
}

std::vector<uint8_t> ScreenCapture::EncodeScreenToPng(int superSize) {
    RenderState& state = GetRenderState();
    // Works on the headless picture even while a screen reader is installed.
    EnsureScreenDrawn(state);
    return Encode(state, ClampSuperSize(superSize));
}

void ScreenCapture::WritePending() {
    RenderState& state = GetRenderState();
    if (state.captures.empty() || state.screenReader)
        return;
    auto captures = std::move(state.captures);
    // A moved-from container need not be empty, so it is cleared; requests added from here on join
    // a fresh queue and not the list being written.
    state.captures.clear();
    EnsureScreenDrawn(state);
    for (const auto& capture : captures)
        Write(state, capture.path, capture.superSize);
}

void ScreenCapture::SetScreenReader(ScreenReader reader) {
    GetRenderState().screenReader = std::move(reader);
}

void ScreenCapture::WriteFromScreenReader() {
    RenderState& state = GetRenderState();
    if (state.captures.empty() || !state.screenReader)
        return;
    auto captures = std::move(state.captures);
    state.captures.clear();
    int width = 0, height = 0;
    std::vector<Color32> pixels;
    // The requests have already left the queue, so a failed read drops them and the next frame
    // does not try them again.
    if (!state.screenReader(width, height, pixels)) {
        Log::Error("Screen capture: the window's pixels could not be read");
        return;
    }
    // Destroying a future from std::async waits for its task. Polling with a zero timeout removes
    // just the finished ones, so this clean-up does not stall the frame.
    std::erase_if(state.writes, [](std::future<void>& write) {
        return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The task owns its pixels and its list of requests, so it needs nothing from the render state
    // while later frames change it. The future must be stored: a discarded one would block right
    // here.
    state.writes.push_back(
        std::async(std::launch::async, [width, height, pixels = std::move(pixels), captures] {
            for (const auto& capture : captures)
                WritePng(Encode(width, height, pixels, capture.superSize), capture.path);
        }));
}

void ScreenCapture::FinishWrites() {
    RenderState& state = GetRenderState();
    // Unlike get, wait does not rethrow an exception that ended a task.
    for (auto& write : state.writes)
        write.wait();
    state.writes.clear();
}

}  // namespace engine
