#include "data/config/ShopRecords.h"

#include <charconv>
#include <limits>

namespace data {

int32_t ShopItemData::IntPrice() const {
    // The digits before the point of the exact text, so no rounding creeps in.
    const std::string text = DefaultPrice.ToString();
    const std::size_t point = text.find('.');
    const std::string_view whole = std::string_view(text).substr(0, point);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (error == std::errc::result_out_of_range || value > std::numeric_limits<int32_t>::max() ||
        value < std::numeric_limits<int32_t>::min())
        return DefaultPrice.IsNegative() ? std::numeric_limits<int32_t>::min()
                                         : std::numeric_limits<int32_t>::max();
    (void)end;
    return static_cast<int32_t>(value);
}

std::string ShopItemData::PriceDesc() const {
    return DefaultPrice.ToString(Currency == CurrencyType::CNY ? "0.00" : "#");
}

}  // namespace data
