#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

namespace platform {

// Plays a sound when the button on its object is clicked: `audioName` while the button is
// interactable, else `disabledAudioName`, as an effect.
class AudioPlayer : public engine::Component {
public:
    std::string audioName;
    std::string disabledAudioName;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("audioName", &AudioPlayer::audioName),
                               engine::Field("disabledAudioName", &AudioPlayer::disabledAudioName));
    }

    void Awake() override;
    void OnClick();

private:
    engine::Ref<engine::Button> relateButton;
};

}  // namespace platform
