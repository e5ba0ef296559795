#pragma once

#include <cstdint>
#include <memory>

#include <tuple>

#include "core/Dictionary.h"
#include "data/message/RankItemData.h"
#include "engine/fields/Fields.h"

namespace services {

// A whole ranking for RefreshRank: the local player's row and every row by rank. The rows
// are shared with whoever built the message, so the server keeps the very same rows.
struct RankDataMessage {
    std::shared_ptr<data::RankItemData> localPlayerItem;
    core::Dictionary<int32_t, std::shared_ptr<data::RankItemData>> rankDic;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("localPlayerItem", &RankDataMessage::localPlayerItem),
                               engine::Field("rankDic", &RankDataMessage::rankDic));
    }
};

}  // namespace services
