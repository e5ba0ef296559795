#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/RequiredReference.h"

namespace ui {

// Moves `fx` (with its children) on by the unscaled frame time every frame, without
// restarting it, so the effect plays on while the game's time scale is 0. Registered as
// "ParticleRealTimeEmiter".
class ParticleRealTimeEmiter : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> fx;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("fx", &ParticleRealTimeEmiter::fx));
    }

    void Update() override;

private:
    MissingReferenceOnce missing_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::ParticleRealTimeEmiter, "ParticleRealTimeEmiter");
