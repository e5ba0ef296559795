#pragma once

#include "engine/object/Component.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A full-screen effect on a camera: derive from it and put it on the camera's object. After
// the camera drew, each enabled effect of its object, in component order, gets the picture
// so far as `source` and writes the result into `destination` (Graphics::Blit, with or
// without a material); the last result goes to the camera's target. Both textures have the
// camera's pixel size; the destination starts transparent black. The default copies.
class PostEffect : public Component {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
};

}  // namespace engine
