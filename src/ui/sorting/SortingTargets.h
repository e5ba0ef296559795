#pragma once

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace ui {

// The renderers of a subtree (inactive ones included, parents first) and the canvas of its
// root, held weakly and given one sorting order at a time; dead ones are skipped.
class SortingTargets {
public:
    void Collect(const engine::GameObject& root, bool withRenderers) {
        renderers_.clear();
        if (withRenderers)
            for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true))
                renderers_.emplace_back(renderer);
        canvas_ = root.GetComponent<engine::Canvas>();
    }

    void Apply(int order, bool toRenderers) const {
        if (toRenderers)
            for (const auto& renderer : renderers_)
                if (renderer)
                    renderer->sortingOrder = order;
        if (canvas_)
            canvas_->SetSortingOrder(order);
    }

    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return renderers_; }
    engine::Canvas* Canvas() const { return canvas_.Get(); }

private:
    std::vector<engine::Ref<engine::Renderer>> renderers_;
    engine::Ref<engine::Canvas> canvas_;
};

}  // namespace ui
