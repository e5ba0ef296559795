#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace core {

// The development controller: when a scene carries one, the match plays its level instead
// of the player's next one. It survives scene loads; a second one brought by a later scene
// destroys itself at once, so the first keeps its level.
class TempGolbalController : public engine::Component {
public:
    int defaultLevel = 1;  // the level index a match plays while this controller exists

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("defaultLevel", &TempGolbalController::defaultLevel));
    }

    // The registered controller, else one found in the loaded scenes; nullptr (after the log
    // line "Can not find TempGolbalController instance") when there is none, the normal case.
    static TempGolbalController* Instance();

    void Awake() override;
    void OnDisable() override;

private:
    static inline engine::Ref<TempGolbalController> instance_;
};

}  // namespace core

CORE_TYPE_NAME(core::TempGolbalController, "Vorrel.TempGolbalController");
