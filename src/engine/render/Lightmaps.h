#pragma once

#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One baked lightmap: its colour texture and, for directional lightmaps, the direction one.
struct LightmapData {
    Ref<Texture2D> lightmapColor;
    Ref<Texture2D> lightmapDir;
};

// The lightmaps of the loaded scenes; a renderer's lightmapIndex names an entry. The list
// belongs to the engine instance: object templates that bring their own lightmaps append
// them when they are created.
class LightmapSettings {
public:
    static const std::vector<LightmapData>& Lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
};

}  // namespace engine
