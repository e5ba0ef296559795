#include "data/config/ShopRecords.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/SafeParse.h"

namespace data {

int32_t ShopItemData::IntPrice() const {
    // The digits before the point of the exact text, so no rounding creeps in; a whole part
    // beyond 64 bits is held at the end of its sign.
    const std::string text = DefaultPrice.ToString();
    int64_t whole = 0;
    if (!core::CommonComponent::SafeParse::ParseToInt64(
            std::string_view(text).substr(0, text.find('.')), 0, whole))
        whole = DefaultPrice.IsNegative() ? std::numeric_limits<int64_t>::min()
                                          : std::numeric_limits<int64_t>::max();
    return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string ShopItemData::PriceDesc() const {
    return DefaultPrice.ToString(Currency == CurrencyType::CNY ? "0.00" : "#");
}

}  // namespace data
