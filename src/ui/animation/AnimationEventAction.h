#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace ui {

// Plays a named group of effects and a sound when an animation event calls PlayEffect with
// its key. Registered as "AnimationEventAction" (method PlayEffect).
class AnimationEventAction : public engine::Component {
public:
    struct EffectConfig {
        std::string key;
        // A sound name; empty plays none.
        std::string audioName;
        std::vector<engine::Ref<engine::ParticleSystem>> fxs;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("key", &EffectConfig::key),
                                   engine::Field("audioName", &EffectConfig::audioName),
                                   engine::Field("fxs", &EffectConfig::fxs));
        }
    };

    std::vector<EffectConfig> configs;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("configs", &AnimationEventAction::configs));
    }

    // Builds the key lookup from `configs` in order; a key met twice throws
    // std::invalid_argument, and the keys before it stay usable.
    void Start() override;

    // The effects of the key's configuration in order, then its sound; an unknown key does
    // nothing. An empty effect slot is skipped with an error.
    void PlayEffect(const std::string& key);

private:
    std::map<std::string, std::size_t, std::less<>> effectDictionary_;
};

}  // namespace ui

CORE_TYPE_NAME(ui::AnimationEventAction, "AnimationEventAction");
CORE_TYPE_NAME(ui::AnimationEventAction::EffectConfig, "AnimationEventAction.EffectConfig");
