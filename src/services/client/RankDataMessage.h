#pragma once

#include <cstdint>
#include <memory>

#include "core/Dictionary.h"

namespace data {
class RankItemData;
}  // namespace data

namespace services {

// A whole ranking for RefreshRank: the local player's row and every row by rank. The rows
// are shared with whoever built the message, so the server keeps the very same rows.
struct RankDataMessage {
    std::shared_ptr<data::RankItemData> localPlayerItem;
    core::Dictionary<int32_t, std::shared_ptr<data::RankItemData>> rankDic;
};

}  // namespace services
