/*
 * Turns the list of configurations into a lookup from key to list index, then plays the entry an
 * event names. Start has to run before PlayEffect, because until then the lookup is empty and each
 * key counts as unknown.
 */
#include "ui/animation/AnimationEventAction.h"

#include <stdexcept>

#include "core/Format.h"
#include "core/ParticlePlayer.h"
#include "platform/audio/GameAudioManager.h"
#include "ui/RequiredReference.h"

namespace ui {

void AnimationEventAction::Start() {
    effectDictionary_.clear();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        // try_emplace leaves an existing entry alone, so the first index of a repeated key is kept
        // when this throws.
        if (!effectDictionary_.try_emplace(configs[i].key, i).second)
            throw std::invalid_argument(core::Format(
                "An item with the same key has already been added. Key: {0}", configs[i].key));
    }
}

void AnimationEventAction::PlayEffect(const std::string& key) {
    auto found = effectDictionary_.find(key);
    // The lookup is not rebuilt when `configs` changes, so a stored index can lie past the end of
    // a list that has shrunk since Start.
    if (found == effectDictionary_.end() || found->second >= configs.size())
        return;
    const std::size_t index = found->second;
    // Copied: an effect's "Init" handler may change the configurations.
    const EffectConfig config = configs[index];
    for (std::size_t i = 0; i < config.fxs.size(); ++i) {
        if (engine::ParticleSystem* fx =
                Required(config.fxs[i], *this, core::Format("configs[{0}].fxs[{1}]", index, i)))
            core::ParticlePlayer::PlayFx(fx);
    }
    if (config.audioName.empty())
        return;
    if (platform::GameAudioManager* audio = platform::GameAudioManager::Instance())
        audio->PlaySingleAudio(config.audioName, false);
}

}  // namespace ui
