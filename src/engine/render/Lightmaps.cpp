#include "engine/render/Lightmaps.h"

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct LightmapList {
    std::vector<LightmapData> lightmaps;
};
}  // namespace

const std::vector<LightmapData>& LightmapSettings::Lightmaps() {
    return Engine::Get().Local<LightmapList>().lightmaps;
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
    Engine::Get().Local<LightmapList>().lightmaps = std::move(lightmaps);
}

}  // namespace engine
