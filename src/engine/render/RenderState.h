#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/object/Subscription.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

// The backend's state for one engine instance (an engine local): the frame hooks, the last
// frame's record, the screen's pixels and captures waiting for the end of the frame.
struct RenderState {
    struct PendingCapture {
        std::filesystem::path path;
        int superSize = 1;
    };

    RenderState();

    Subscription afterLateUpdate;
    Subscription endOfFrame;
    FrameDraws lastFrame;
    RenderTexture screen{0, 0, 24, "Screen"};
    bool anyFrameDrawn = false;
    std::vector<PendingCapture> captures;
    CameraDraws* currentPass = nullptr;        // the pass being drawn, for blit records
    ScreenCapture::ScreenReader screenReader;  // set while a window front end draws
};

RenderState& GetRenderState();

}  // namespace engine
