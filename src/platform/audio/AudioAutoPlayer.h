#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace platform {

// Loops a sound (as an effect) while it is enabled.
class AudioAutoPlayer : public engine::Component {
public:
    std::string audioName;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("audioName", &AudioAutoPlayer::audioName));
    }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
