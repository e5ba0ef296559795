/*
 * Rescales an object once in Awake by comparing the screen's aspect with a reference; each
 * subclass supplies only the formula in Fit.
 */
#include "ui/layout/FitScrrenScale.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/system/Screen.h"

namespace ui {

namespace {

constexpr float Portrait = 0.5625f;      // 9 / 16
constexpr float Landscape = 1.7777778f;  // 16 / 9

}  // namespace

void ScreenRatioScaler::Awake() {
    // The casts keep the fraction: in whole numbers 1080 / 1920 would be 0.
    const float r =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale(Fit(transform.LocalScale(), r));
}

// At r = 0.75 the factor is 0.75 / 0.5625 = 1.33; at r = 0.45 it is 0.5625 / 0.45 = 1.25.
engine::Vector3 FitScrrenScale::Fit(const engine::Vector3& s, float r) const {
    return r > Portrait ? s * r / Portrait : s * Portrait / r;
}

engine::Vector3 FitScrrenScale2::Fit(const engine::Vector3& s, float r) const {
    return r > Portrait ? engine::Vector3(s.x, s.y * r / Portrait, 1)
                        : engine::Vector3(s.x * Portrait / r, s.y, 1);
}

// The inverse factors of FitScrrenScale: 0.75 at r = 0.75 and 0.8 at r = 0.45.
engine::Vector3 FitScrrenScale3::Fit(const engine::Vector3& s, float r) const {
    return r > Portrait ? s * Portrait / r : s * r / Portrait;
}

engine::Vector3 FitScrrenScale4::Fit(const engine::Vector3& s, float r) const {
    return r > Landscape ? engine::Vector3(s.x, s.y * r / Landscape, 1)
                         : engine::Vector3(s.x * Landscape / r, s.y, 1);
}

}  // namespace ui
