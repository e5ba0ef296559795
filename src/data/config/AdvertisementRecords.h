#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/TimeSpan.h"
#include "data/config/AdEnums.h"
#include "data/config/RequiredList.h"
#include "data/config/Reward.h"
#include "engine/fields/Fields.h"

// The rows of "Common/AdvertisementData".
namespace data {

// One advertising unit behind a placement.
struct AdvertisementOrderItem {
    AdIdType ad_source = AdIdType::drelk;  // the network
    std::string ad_id;                     // the unit id at that network
    int32_t ad_order = 0;                  // rank among the placement's units

    static constexpr auto DeclaredFields() {
        using T = AdvertisementOrderItem;
        return std::make_tuple(engine::Field("ad_source", &T::ad_source),
                               engine::Field("ad_id", &T::ad_id),
                               engine::Field("ad_order", &T::ad_order));
    }
};

// An advertisement placement; at most one row per category.
struct AdvertisementItem {
    std::string ItemID;
    AdCategory Category = AdCategory::None;
    AdsType ItemAdsType = AdsType::None;
    std::string Description;
    int32_t levelLimit = 0;
    float gailv_android = 0;  // chance 0..1 the placement shows when asked for
    float gailv_ios = 0;
    std::vector<AdvertisementOrderItem> androidAdIds;
    std::vector<AdvertisementOrderItem> iosAdIds;
    std::string ItemIcon;
    bool EnableCountdown = false;
    core::TimeSpan CountDown;
    bool EnableDailyCount = false;
    int32_t DailyCount = 0;
    std::optional<std::vector<Reward>> RewardItems;  // absent is not empty

    // What a watched advertisement grants; a row without the list throws TableError.
    const std::vector<Reward>& RequiredRewardItems() const {
        return RequiredList(RewardItems, "Advertisement " + ItemID + ": RewardItems");
    }

    static constexpr auto DeclaredFields() {
        using T = AdvertisementItem;
        return std::make_tuple(
            engine::Field("ItemID", &T::ItemID), engine::Field("Category", &T::Category),
            engine::Field("ItemAdsType", &T::ItemAdsType),
            engine::Field("Description", &T::Description),
            engine::Field("levelLimit", &T::levelLimit),
            engine::Field("gailv_android", &T::gailv_android),
            engine::Field("gailv_ios", &T::gailv_ios),
            engine::Field("androidAdIds", &T::androidAdIds),
            engine::Field("iosAdIds", &T::iosAdIds), engine::Field("ItemIcon", &T::ItemIcon),
            engine::Field("EnableCountdown", &T::EnableCountdown),
            engine::Field("CountDown", &T::CountDown),
            engine::Field("EnableDailyCount", &T::EnableDailyCount),
            engine::Field("DailyCount", &T::DailyCount),
            engine::Field("RewardItems", &T::RewardItems));
    }
};

}  // namespace data
