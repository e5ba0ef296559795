#pragma once

#include "core/TypeName.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace match {

class Train;

// The weapon's trigger: every fixed step it touches a wall or a train, it hands the contact
// to its train's swing; a contact that did no damage plays the fail effect.
class WeapenAttack : public engine::Component {
public:
    engine::Ref<Train> train;
    engine::Ref<engine::ParticleSystem> failAttackEffect;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("failAttackEffect", &WeapenAttack::failAttackEffect));
    }

    void Awake() override;
    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace match

CORE_TYPE_NAME(match::WeapenAttack, "Vorrel.WeapenAttack");
