#include "engine/render/PostEffect.h"

#include "engine/render/Graphics.h"

namespace engine {

void PostEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    Graphics::Blit(source, destination);
}

}  // namespace engine
