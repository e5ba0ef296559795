#include "platform/audio/AudioAutoPlayer.h"

#include "platform/audio/GameAudioManager.h"

namespace platform {

void AudioAutoPlayer::OnEnable() {
    if (GameAudioManager* manager = GameAudioManager::Instance())
        manager->PlaySingleLoopAudio(audioName, false);
}

void AudioAutoPlayer::OnDisable() {
    if (GameAudioManager* manager = GameAudioManager::Instance())
        manager->StopSingleLoopAudio(audioName, false);
}

}  // namespace platform
