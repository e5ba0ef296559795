#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class IDrawSource;
class Renderer;
struct RenderState;

// Draws frames for the headless backend: gathers what is active, sorts it and fills pixels.
class FrameRenderer {
public:
    explicit FrameRenderer(RenderState& state) : state_(state) {}

    // Every camera by depth, then the overlay pass; records the frame in the state.
    void DrawFrame();
    // One camera, with what is active now.
    CameraDraws DrawCamera(Camera& camera);

private:
    // Handles, checked again at use: post effects and draw sources run game code.
    struct Drawables {
        std::vector<Ref<Camera>> cameras;
        std::vector<Ref<Renderer>> renderers;
        std::vector<Ref<Component>> sources;  // each implements IDrawSource
    };
    Drawables Gather() const;
    CameraDraws DrawCamera(Camera& camera, const Drawables& drawables);
    void DrawOverlay(const Drawables& drawables, FrameDraws& frame);
    void PrepareScreen();

    RenderState& state_;
};

}  // namespace engine
