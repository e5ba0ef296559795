#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenCapture.h"
#include "engine/runtime/Engine.h"
#include "engine/system/Log.h"

namespace engine {

namespace {

// A failure while drawing is logged and the frame goes on, as with component callbacks.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

}  // namespace

RenderState::RenderState() {
    afterLateUpdate = Engine::Get().AfterLateUpdate().Subscribe(
        [this] { Guarded([this] { FrameRenderer(*this).DrawFrame(); }); });
    endOfFrame = Engine::Get().EndOfFrame().Subscribe(
        [] { Guarded([] { ScreenCapture::WritePending(); }); });
}

RenderTexture& RenderState::PaintedScreen() {
    for (const ScreenFill& f : screenFills)
        screen.FillRect(f.x0, f.y0, f.x1, f.y1, f.color, f.blend);
    screenFills.clear();
    return screen;
}

RenderState& GetRenderState() {
    return Engine::Get().Local<RenderState>();
}

void Graphics::EnsureFrameHooks() {
    GetRenderState();
}

void Graphics::Blit(const Texture& source, RenderTexture& destination, const Material* material) {
    RenderState& state = GetRenderState();
    if (state.currentPass) {
        BlitRecord record;
        record.source = source.Name();
        record.destination = destination.Name();
        if (material) {
            record.material = material->Name();
            record.shader = material->ShaderName();
        }
        state.currentPass->blits.push_back(std::move(record));
    }
    const int dw = destination.Width();
    const int dh = destination.Height();
    const int sw = source.Width();
    const int sh = source.Height();
    auto& out = destination.MutablePixels32();
    if (&source == &destination)
        return;
    if (sw == 0 || sh == 0) {
        std::fill(out.begin(), out.end(), Color32(0, 0, 0, 0));
        return;
    }
    const auto& in = source.Pixels32();
    for (int y = 0; y < dh; ++y) {
        const int sy = static_cast<int>(static_cast<int64_t>(y) * sh / dh);
        for (int x = 0; x < dw; ++x) {
            const int sx = static_cast<int>(static_cast<int64_t>(x) * sw / dw);
            out[static_cast<size_t>(y) * dw + x] = in[static_cast<size_t>(sy) * sw + sx];
        }
    }
}

const FrameDraws& Graphics::LastFrame() {
    return GetRenderState().lastFrame;
}

const RenderTexture& Graphics::ScreenPixels() {
    return GetRenderState().PaintedScreen();
}

void Graphics::RenderFrame() {
    FrameRenderer(GetRenderState()).DrawFrame();
}

CameraDraws Graphics::RenderCamera(Camera& camera) {
    return FrameRenderer(GetRenderState()).DrawCamera(camera);
}

}  // namespace engine
