#pragma once

#include <tuple>

#include "core/Timer.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace ui {

// Sways a model sideways: every `duration` seconds of scaled time its local x runs along
// `curve` (over normalised time) times `xOffset`, then starts over.
class UI3DModelFloat : public engine::Component {
public:
    float duration = 0.5f;
    float xOffset = 1;
    engine::AnimationCurve curve;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("duration", &UI3DModelFloat::duration),
                               engine::Field("xOffset", &UI3DModelFloat::xOffset),
                               engine::Field("curve", &UI3DModelFloat::curve));
    }

    void Start() override;
    void Update() override;

private:
    core::Timer timer;
};

}  // namespace ui
