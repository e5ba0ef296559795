#include "engine/render/RenderComponents.h"

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PixelFittedCamera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    static const bool registered = [] {
        ComponentRegistry::Register<Camera>("Camera").Method("Render", &Camera::Render);
        ComponentRegistry::Register<Renderer>("Renderer");
        ComponentRegistry::Register<PixelFittedCamera>("PixelFittedCamera");
        Assets::RegisterDataType<Material>("Material");
        return true;
    }();
    (void)registered;
}

}  // namespace engine
