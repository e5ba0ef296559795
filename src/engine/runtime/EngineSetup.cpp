#include "engine/runtime/EngineSetup.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/audio/AudioComponents.h"
#include "engine/net/WebRequest.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void SetUpEngine() {
    RegisterUiComponents();
    RegisterAnimationComponents();
    RegisterRenderComponents();
    RegisterParticleComponents();
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    WebRequest::SetImageDecoder([](std::span<const uint8_t> bytes) -> std::shared_ptr<Object> {
        std::shared_ptr<Texture2D> texture = Texture2D::FromBytes(bytes);
        return texture;
    });
}

}  // namespace engine
