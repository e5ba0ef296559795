#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace match {

class TrainManager;

// Keeps its object on the player's train head after every frame's updates.
class FollowPlayer : public engine::Component {
public:
    engine::Vector3 offset;  // not used
    engine::Ref<engine::GameObject> contentObj;
    engine::Ref<engine::Text> amountLabel;
    engine::Ref<engine::Text> playerNameLabel;  // not used
    engine::Ref<engine::Image> playerBg;        // not used
    engine::Ref<TrainManager> trainManager;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("offset", &FollowPlayer::offset),
                               engine::Field("contentObj", &FollowPlayer::contentObj),
                               engine::Field("amountLabel", &FollowPlayer::amountLabel),
                               engine::Field("playerNameLabel", &FollowPlayer::playerNameLabel),
                               engine::Field("playerBg", &FollowPlayer::playerBg));
    }

    int ExecutionOrder() const override { return 100; }
    void Awake() override;
    void LateUpdate() override;

    void UpdateFollowAmountUI(int amount);
    void EnableFollowerPlayer(bool enable);
};

}  // namespace match

CORE_TYPE_NAME(match::FollowPlayer, "Vorrel.FollowPlayer");
