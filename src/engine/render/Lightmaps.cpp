#include "engine/render/Lightmaps.h"

#include "engine/render/EngineLocal.h"

namespace engine {

namespace {
struct LightmapList {
    std::vector<LightmapData> lightmaps;
};
}  // namespace

const std::vector<LightmapData>& LightmapSettings::Lightmaps() {
    return EngineLocal<LightmapList>().lightmaps;
}

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) {
    EngineLocal<LightmapList>().lightmaps = std::move(lightmaps);
}

}  // namespace engine
