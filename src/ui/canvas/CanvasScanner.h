#pragma once

#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "ui/canvas/CanvasData.h"

namespace ui {

// The settings an authoring tool reads to cut a laid-out canvas into a CanvasData. It does
// nothing while the game runs.
class CanvasScanner : public engine::Component {
public:
    engine::Ref<CanvasData> data;
    float sectionWidth = 0;
    float sectionHeight = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("data", &CanvasScanner::data),
                               engine::Field("sectionWidth", &CanvasScanner::sectionWidth),
                               engine::Field("sectionHeight", &CanvasScanner::sectionHeight));
    }
};

}  // namespace ui
