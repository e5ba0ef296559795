#include "platform/audio/AudioPlayer.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/audio/GameAudioManager.h"

namespace platform {

void AudioPlayer::Awake() {
    relateButton = GetComponent<engine::Button>();
    if (relateButton)
        Own(relateButton->onClick.AddListener([this] { OnClick(); }));
}

void AudioPlayer::OnClick() {
    GameAudioManager* manager = GameAudioManager::Instance();
    if (!manager)
        return;
    const bool interactable = relateButton && relateButton->IsInteractable();
    manager->PlaySingleAudio(interactable ? audioName : disabledAudioName, false);
}

}  // namespace platform
