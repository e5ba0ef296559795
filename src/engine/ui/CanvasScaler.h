#pragma once

#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// Sets the scale factor of the canvas on its object (a root screen-space canvas).
// ConstantPixelSize uses `scaleFactor`. ScaleWithScreenSize scales the reference resolution
// to the screen, blending between matching the width (0) and the height (1) in log space:
// factor = 2^lerp(log2(W / refW), log2(H / refH), match).
class CanvasScaler : public Component {
public:
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;

    // The factor for the current screen, kept within 1e-4 .. 1e4.
    float ComputeScaleFactor() const;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(Field("uiScaleMode", &CanvasScaler::mode),
                               Field("scaleFactor", &CanvasScaler::scaleFactor),
                               Field("referenceResolution", &CanvasScaler::referenceResolution),
                               Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight));
    }
};

}  // namespace engine
