#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/system/Screen.h"

namespace engine {

namespace {
constexpr float kSmallestFactor = 1e-4f;
constexpr float kLargestFactor = 1e4f;
}  // namespace

float CanvasScaler::ComputeScaleFactor() const {
    float factor = scaleFactor;
    if (mode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 &&
        referenceResolution.y > 0) {
        const float logWidth =
            std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
        const float logHeight =
            std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
        factor = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    }
    if (!(factor >= kSmallestFactor))
        return kSmallestFactor;
    return factor > kLargestFactor ? kLargestFactor : factor;
}

}  // namespace engine
