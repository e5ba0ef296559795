/*
 * Merges a template's baked lightmaps into the scene-wide list when the component wakes, then
 * points the listed renderers at the merged entries. The first pass builds a table from local
 * index to scene index, matching by colour texture so that a later copy finds what an earlier copy
 * added. The second pass translates each renderer's local index through that table, so it has to
 * run after the list is settled. An entry that cannot be resolved is skipped without stopping the
 * rest.
 */
#include "ui/render/PrefabLightmapData.h"

#include <algorithm>
#include <optional>

#include "core/Format.h"
#include "engine/object/GameObject.h"
#include "engine/render/Lightmaps.h"
#include "engine/system/Log.h"

namespace ui {

void PrefabLightmapData::Awake() {
    if (rendererInfos.empty())
        return;
    const std::vector<engine::LightmapData>& current = engine::LightmapSettings::Lightmaps();
    std::vector<engine::LightmapData> extended = current;
    // Per local lightmap, its index in the scene's list; none for a missing texture.
    std::vector<std::optional<int>> sceneIndex(localLightmaps.size());
    for (size_t i = 0; i < localLightmaps.size(); ++i) {
        engine::Texture2D* colour = localLightmaps[i].Get();
        if (!colour) {
            engine::Log::Error(core::Format("PrefabLightmapData.localLightmaps[{0}] is not set",
                                            static_cast<int>(i)),
                               this);
            continue;
        }
        // Searching `extended` rather than `current` also finds textures added earlier in this
        // loop, so a texture listed twice locally still gets one scene entry.
        const auto found = std::find_if(extended.begin(), extended.end(),
                                        [colour](const engine::LightmapData& entry) {
                                            return entry.lightmapColor.Get() == colour;
                                        });
        if (found != extended.end()) {
            sceneIndex[i] = static_cast<int>(found - extended.begin());
            continue;
        }
        engine::LightmapData added;
        added.lightmapColor = localLightmaps[i];
        if (i < localLightmapsNear.size())
            added.lightmapDir = localLightmapsNear[i];
        // Taken before the push, so it is the new entry's own place: with 3 scene entries the
        // first added lightmap gets 3, the next 4.
        sceneIndex[i] = static_cast<int>(extended.size());
        extended.push_back(std::move(added));
    }
    if (extended.size() != current.size())
        engine::LightmapSettings::SetLightmaps(std::move(extended));

    for (const RendererInfo& info : rendererInfos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer)
            continue;
        int index = ExcludedLightmapIndex;
        if (info.lightmapIndex != ExcludedLightmapIndex) {
            // The range tests come first because they guard the subscript. With two local
            // lightmaps, -1 and 2 fail on range, and 1 fails if its texture was missing.
            const bool known = info.lightmapIndex >= 0 &&
                               info.lightmapIndex < static_cast<int>(sceneIndex.size()) &&
                               sceneIndex[static_cast<size_t>(info.lightmapIndex)];
            if (!known) {
                engine::Log::Error(
                    core::Format("PrefabLightmapData: lightmap index {0} of {1} names no local "
                                 "lightmap; the renderer keeps its lightmap",
                                 info.lightmapIndex, renderer->GetGameObject().Name()),
                    this);
                continue;
            }
            index = *sceneIndex[static_cast<size_t>(info.lightmapIndex)];
        }
        renderer->lightmapIndex = index;
        renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    }
}

}  // namespace ui
