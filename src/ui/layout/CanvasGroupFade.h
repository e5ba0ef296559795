#pragma once

#include <tuple>

#include "core/Timer.h"
#include "core/TypeName.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

// Fades a canvas group each time it is enabled: the alpha starts at 0 and then follows
// `curve` over `duration` seconds of scaled time (so the curve decides the direction).
class CanvasGroupFade : public engine::Component {
public:
    float duration = 0.5f;
    engine::AnimationCurve curve;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("duration", &CanvasGroupFade::duration),
                               engine::Field("curve", &CanvasGroupFade::curve),
                               engine::Field("canvasGroup", &CanvasGroupFade::canvasGroup));
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool Fading() const { return enableFade_; }

protected:
    // Resets the timer and the alpha; without a canvas group nothing fades.
    void StartFade();
    virtual void OnFadeEnd() {}
    virtual std::string_view FadeTypeName() const = 0;

private:
    core::Timer timer_;
    bool enableFade_ = false;
};

// Registered as "CanvasGroupFadeIn".
class CanvasGroupFadeIn : public CanvasGroupFade {
public:
    // Starts the fade again from alpha 0, as enabling does.
    void TriggerFadeIn() { StartFade(); }

protected:
    std::string_view FadeTypeName() const override;
};

// Deactivates its own object once the fade has run. Registered as "CanvasGroupFadeOut".
class CanvasGroupFadeOut : public CanvasGroupFade {
protected:
    void OnFadeEnd() override;
    std::string_view FadeTypeName() const override;
};

}  // namespace ui

CORE_TYPE_NAME(ui::CanvasGroupFadeIn, "CanvasGroupFadeIn");
CORE_TYPE_NAME(ui::CanvasGroupFadeOut, "CanvasGroupFadeOut");
