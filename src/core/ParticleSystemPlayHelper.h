#pragma once

#include <cstdint>
#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace core {

// Plays the particle system of its own object each time it is enabled (`playTrigger`
// Enable). Registered as "ParticleSystemPlayHelper".
class ParticleSystemPlayHelper : public engine::Component {
public:
    enum class PlayTrigger : int32_t { Enable = 0 };

    PlayTrigger playTrigger = PlayTrigger::Enable;

    // The particle system of the object, found on first use.
    engine::ParticleSystem* Fx();

    void OnEnable() override;

    // play: activate, clear, play; otherwise stop, clear, deactivate. A missing effect (or
    // an object without a particle system) is ignored.
    static void PlayFx(engine::ParticleSystem* fx, bool play);
    static void PlayFx(engine::GameObject* fx, bool play);

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("playTrigger", &ParticleSystemPlayHelper::playTrigger));
    }

private:
    engine::Ref<engine::ParticleSystem> fx_;
};

ENGINE_ENUM(ParticleSystemPlayHelper::PlayTrigger, Enable)

}  // namespace core

CORE_TYPE_NAME(core::ParticleSystemPlayHelper, "ParticleSystemPlayHelper");
