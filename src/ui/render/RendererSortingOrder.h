#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"

namespace ui {

// Puts a renderer (a trail's, else its own object's) on the sorting layer `sortinglayer`
// on its first frame.
class RendererSortingOrder : public engine::Component {
public:
    engine::Ref<engine::Renderer> trailRenderer;
    int sortinglayer = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("trailRenderer", &RendererSortingOrder::trailRenderer),
                               engine::Field("sortinglayer", &RendererSortingOrder::sortinglayer));
    }

    void Start() override;
};

}  // namespace ui
