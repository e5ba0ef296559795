/*
 * Fills an unset renderer reference from the component's own object, then writes the sorting layer
 * if a renderer was found.
 */
#include "ui/render/RendererSortingOrder.h"

#include "engine/object/GameObject.h"

namespace ui {

void RendererSortingOrder::Start() {
    if (!trailRenderer)
        trailRenderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (engine::Renderer* renderer = trailRenderer.Get())
        renderer->sortingLayerId = sortinglayer;
}

}  // namespace ui
