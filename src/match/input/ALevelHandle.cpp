/*
 * Ties a level's looped sound and language listener to the handler's life: Init starts both and
 * Release ends both. Release stops the sound by audioName, so the name must stay unchanged between
 * the two calls.
 */
#include "match/input/ALevelHandle.h"

#include "data/localization/Localization.h"
#include "platform/audio/GameAudioManager.h"

namespace match {

void ALevelHandle::Init(data::RecordPtr<data::LevelData> levelData) {
    curLevelData = std::move(levelData);
    if (!audioName.empty())
        if (auto* audio = platform::GameAudioManager::Instance())
            audio->PlaySingleLoopAudio(audioName, false);
    languageChanged_ = data::Localization::Instance().LanguageChanged().Subscribe(
        {this, &ALevelHandle::OnLanguageChanged});
}

void ALevelHandle::Release() {
    if (!audioName.empty())
        if (auto* audio = platform::GameAudioManager::Instance())
            audio->StopSingleLoopAudio(audioName, true);
    languageChanged_.Release();
}

// Ends only the listener; the sound is left to Release.
void ALevelHandle::OnDestroy() {
    languageChanged_.Release();
}

}  // namespace match
