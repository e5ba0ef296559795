/*
 * Passes sound names on to the audio manager's current instance, looked up on each call; without
 * one the request is dropped.
 */
#include "match/MatchSound.h"

#include "platform/audio/GameAudioManager.h"

namespace match {

void PlayMatchSound(std::string_view name) {
    if (auto* audio = platform::GameAudioManager::Instance())
        audio->PlaySingleAudio(name, false);
}

void PlayMatchMultipleSound(std::string_view name, engine::Object* owner) {
    if (auto* audio = platform::GameAudioManager::Instance())
        audio->PlayMultipleAudio(name, owner, false);
}

}  // namespace match
