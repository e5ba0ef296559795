#pragma once

#include "core/TypeName.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace ui {

// Scalers that adapt their own object to the screen's aspect once, when created. r is the
// screen's width over its height; the reference is 9:16 (16:9 for FitScrrenScale4).
class ScreenRatioScaler : public engine::Component {
public:
    void Awake() override;

    // The scale for a local scale `s` on a screen of aspect `r`.
    virtual engine::Vector3 Fit(const engine::Vector3& s, float r) const = 0;
};

// Enlarges by the screen's deviation from 9:16 (a factor of at least 1).
class FitScrrenScale : public ScreenRatioScaler {
public:
    engine::Vector3 Fit(const engine::Vector3& s, float r) const override;
};

// Stretches one axis towards 9:16 and sets z to 1.
class FitScrrenScale2 : public ScreenRatioScaler {
public:
    engine::Vector3 Fit(const engine::Vector3& s, float r) const override;
};

// Shrinks by the screen's deviation from 9:16 (a factor of at most 1).
class FitScrrenScale3 : public ScreenRatioScaler {
public:
    engine::Vector3 Fit(const engine::Vector3& s, float r) const override;
};

// Stretches one axis towards 16:9 and sets z to 1.
class FitScrrenScale4 : public ScreenRatioScaler {
public:
    engine::Vector3 Fit(const engine::Vector3& s, float r) const override;
};

}  // namespace ui

CORE_TYPE_NAME(ui::FitScrrenScale, "FitScrrenScale");
CORE_TYPE_NAME(ui::FitScrrenScale2, "FitScrrenScale2");
CORE_TYPE_NAME(ui::FitScrrenScale3, "FitScrrenScale3");
CORE_TYPE_NAME(ui::FitScrrenScale4, "FitScrrenScale4");
