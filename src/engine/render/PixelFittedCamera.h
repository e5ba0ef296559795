#pragma once

#include <tuple>

#include "engine/object/Component.h"

namespace engine {

class Camera;

// Fits the camera on its object to the screen so that it shows world x, y as screen pixels,
// the space our canvases lie in: orthographic, half the pixel height tall, centred on the
// middle of its pixel rectangle, looking along +z. Refitted whenever the screen size
// changes, before the frame's updates, so overlays placed in LateUpdate convert through the
// current size. Registered as "PixelFittedCamera".
class PixelFittedCamera : public Component {
public:
    static constexpr auto DeclaredFields() { return std::tuple<>(); }

    int ExecutionOrder() const override { return -10000; }
    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    void Update() override;

    // Fits the camera now (does nothing without one).
    void Fit();

private:
    int fittedWidth_ = -1;
    int fittedHeight_ = -1;
};

}  // namespace engine
