#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace match {

class Train;

// Receives the weapon animation's events and passes them to the train.
class TrainAttack : public engine::Component {
public:
    engine::Ref<Train> train;

    void Awake() override;
    // The forward phase ended.
    void attackBack();
    // The swing ended.
    void attachOver();
};

}  // namespace match

CORE_TYPE_NAME(match::TrainAttack, "Vorrel.TrainAttack");
