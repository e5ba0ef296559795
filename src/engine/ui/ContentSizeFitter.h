#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ENGINE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

// Sizes its own rectangle to the minimum or preferred size of its object's layout elements
// (a text, or a layout group holding a list), keeping the pivot where it is.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("horizontalFit", &ContentSizeFitter::horizontalFit),
                               Field("verticalFit", &ContentSizeFitter::verticalFit));
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace engine
