#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class Material;
class Texture;

// The headless drawing backend. Once a camera or renderer has woken, every frame after
// LateUpdate (the AfterLateUpdate hook) the cameras draw in order of depth: each clears its
// part of its target, then draws its renderers and draw sources sorted by sorting layer and
// order; post effects run; then screen-overlay draw sources draw over the screen. What was
// drawn is recorded per camera (LastFrame) for tests and the desktop front end, and the
// pixels are filled cheaply: clear colours, then each item's projected bounding rectangle
// (or a square per particle) in its colour.
class Graphics {
public:
    // Copies `source` into `destination`, scaled to fit by nearest pixel. With a material
    // the desktop front end runs its shader; headless the copy is plain and the blit is
    // recorded in the pass of the camera drawing.
    static void Blit(const Texture& source, RenderTexture& destination,
                     const Material* material = nullptr);
    static bool SupportsImageEffects() { return true; }

    // What the last drawn frame drew (empty before the first frame).
    static const FrameDraws& LastFrame();
    // The screen's pixels as the last frame left them (Screen::Width x Screen::Height),
    // painted on this call: call it again after each frame rather than keeping the reference.
    static const RenderTexture& ScreenPixels();

    // Draws every camera now, as the engine does once per frame.
    static void RenderFrame();
    // Draws one camera into its target now and returns what it drew.
    static CameraDraws RenderCamera(Camera& camera);

    // Starts drawing every frame for the current engine instance. Safe to call often.
    static void EnsureFrameHooks();
};

}  // namespace engine
