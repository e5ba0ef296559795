#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A texture that cameras draw into (Camera::targetTexture) and post effects read and
// write. Its pixels start transparent black.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0, std::string name = {})
        : Texture(std::move(name), width, height), depth_(depthBits) {}

    int Depth() const { return depth_; }
    // Present for the desktop front end, which allocates GPU memory here; headless the
    // pixels always exist.
    bool Create() { return true; }
    bool IsCreated() const { return true; }
    // New size; the content is cleared.
    void SetSize(int width, int height) { Resize(width, height); }

private:
    int depth_;
};

}  // namespace engine
