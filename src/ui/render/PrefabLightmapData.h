#pragma once

#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/math/Vector4.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace ui {

// Lightmaps baked for an object template, re-applied when a copy is created: the template's
// lightmaps that the scene lacks are appended to the scene's list (once, however many
// copies), and each listed renderer is pointed at its lightmap's place in that list.
class PrefabLightmapData : public engine::Component {
public:
    // The lightmap index of a renderer left out of the lightmaps.
    static constexpr int ExcludedLightmapIndex = 65534;

    struct RendererInfo {
        engine::Ref<engine::Renderer> renderer;
        // An index into localLightmaps, or ExcludedLightmapIndex.
        int lightmapIndex = 0;
        engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};

        static constexpr auto DeclaredFields() {
            return std::make_tuple(
                engine::Field("renderer", &RendererInfo::renderer),
                engine::Field("lightmapIndex", &RendererInfo::lightmapIndex),
                engine::Field("lightmapOffsetScale", &RendererInfo::lightmapOffsetScale));
        }
    };

    std::vector<RendererInfo> rendererInfos;
    std::vector<engine::Ref<engine::Texture2D>> localLightmaps;
    // Directional lightmaps, per entry of localLightmaps; may be empty.
    std::vector<engine::Ref<engine::Texture2D>> localLightmapsNear;
    // Where the bake kept its snapshot; nothing reads it.
    std::string lightmapSnapshot;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("rendererInfos", &PrefabLightmapData::rendererInfos),
            engine::Field("localLightmaps", &PrefabLightmapData::localLightmaps),
            engine::Field("localLightmapsNear", &PrefabLightmapData::localLightmapsNear),
            engine::Field("lightmapSnapshot", &PrefabLightmapData::lightmapSnapshot));
    }

    void Awake() override;
};

}  // namespace ui
