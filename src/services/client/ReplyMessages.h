#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/TimeSpan.h"
#include "data/config/AdEnums.h"
#include "data/config/ItemEnums.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"
#include "services/client/GachaboxType.h"

// The records that travel with the server's replies. Replies hand them over as shared
// pointers to const; a reply without a record passes nullptr.
namespace services {

// What an opened gacha box drew: the rarity box and the drawn reward rows, in draw order.
struct GachaReplyMessage {
    std::string rarityGachaBoxID;
    std::vector<std::string> rewards;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("rarityGachaBoxID", &GachaReplyMessage::rarityGachaBoxID),
            engine::Field("rewards", &GachaReplyMessage::rewards));
    }
};

// The rewards a claim granted.
struct RewardReplyMessage {
    std::vector<data::Reward> Rewards;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Rewards", &RewardReplyMessage::Rewards));
    }
};

// The rewards of a watched advert.
struct ViewAdReplyMessage {
    data::AdCategory Category = data::AdCategory::None;
    std::vector<data::Reward> EntryList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Category", &ViewAdReplyMessage::Category),
                               engine::Field("EntryList", &ViewAdReplyMessage::EntryList));
    }
};

// The state of a free box's count-down.
struct FreeGachaboxCountdownMessage {
    GachaboxType FreeType = GachaboxType::None;
    bool HasCountdown = false;
    core::TimeSpan Countdown;

    static constexpr auto DeclaredFields() {
        using T = FreeGachaboxCountdownMessage;
        return std::make_tuple(engine::Field("FreeType", &T::FreeType),
                               engine::Field("HasCountdown", &T::HasCountdown),
                               engine::Field("Countdown", &T::Countdown));
    }
};

// One item that a box gave.
struct GachaboxReplyMessage {
    GachaboxType Type = GachaboxType::None;
    data::ItemType ItemType = data::ItemType::None;
    std::string ItemID;
    int32_t Amount = 0;

    static constexpr auto DeclaredFields() {
        using T = GachaboxReplyMessage;
        return std::make_tuple(
            engine::Field("Type", &T::Type), engine::Field("ItemType", &T::ItemType),
            engine::Field("ItemID", &T::ItemID), engine::Field("Amount", &T::Amount));
    }
};

}  // namespace services
