#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"
#include "frontend/GeometryBatch.h"
#include "frontend/TargetMapping.h"
#include "frontend/UiDrawer.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace frontend {

class FontLibrary;
class GlyphRunCache;
class TextureCache;

// Draws what the engine drew last frame (Graphics::LastFrame) on an SDL renderer: each
// camera pass in order with its clear, its renderers' shapes projected through the camera
// and lit by one directional light (back to front, as SDL's renderer has no depth buffer),
// particles as camera-facing squares, and the canvases' draw lists where the canvases stand
// in the engine's order. Render-texture targets get a texture of their own.
class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* renderer, TextureCache& textures, FontLibrary* fonts,
                GlyphRunCache* runs);

    // `screen` is where the engine's screen lies on the renderer's default target.
    void Draw(const engine::FrameDraws& frame, const TargetMapping& screen);
    // The same with the UI's draw list already collected (UiDrawList::Collect).
    void Draw(const engine::FrameDraws& frame, const std::vector<engine::UiDrawItem>& ui,
              const TargetMapping& screen);

private:
    struct Triangle {
        SDL_Vertex v[3];
        float depth = 0;
        size_t order = 0;
        SDL_Texture* texture = nullptr;
    };
    void DrawPass(const engine::CameraDraws& pass, const TargetMapping& screen);
    void AddShape(const engine::DrawItem& item, const engine::Camera& camera,
                  const TargetMapping& mapping);
    void AddParticles(const engine::DrawItem& item, const engine::Camera& camera,
                      const TargetMapping& mapping);
    void FlushTriangles();
    void DrawCanvas(const engine::Canvas& root, const TargetMapping& mapping);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    GeometryBatch batch_;
    UiDrawer ui_;
    std::vector<engine::UiDrawItem> collected_;
    const std::vector<engine::UiDrawItem>* uiItems_ = nullptr;
    std::vector<Triangle> triangles_;     // of the pass, gathered until something else draws
    std::vector<engine::Vector3> world_;  // scratch for one shape
    std::vector<const engine::Canvas*> drawnCanvases_;
    std::vector<std::pair<const engine::Canvas*, size_t>> byRoot_;  // root canvas, item index
    engine::Matrix4x4 viewProjection_;
    engine::Matrix4x4 worldToCamera_;
    engine::Rect pixelRect_;
};

}  // namespace frontend
