#pragma once

#include <cstdint>
#include <tuple>

#include "core/EventManager.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace match {

// A coin of a reward level: the first train segment to touch it takes it once.
class RewardGold : public engine::Component {
public:
    int32_t rewardGold = 10;  // the coin's value
    bool isFetched = false;   // a coin marked so is ignored
    core::EventManagerRef eventManager;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("rewardGold", &RewardGold::rewardGold),
                               engine::Field("isFetched", &RewardGold::isFetched));
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

// The coin emoticon's bubble: its animation ends by calling Hide.
class RewardGoldAnimCon : public engine::Component {
public:
    void Hide();
};

}  // namespace match

CORE_TYPE_NAME(match::RewardGold, "Vorrel.RewardGold");
CORE_TYPE_NAME(match::RewardGoldAnimCon, "Vorrel.RewardGoldAnimCon");
