/*
 * Pairs a currency with a whole-number price, starting at 0 Gold, and names both as fields for the
 * config tables.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "data/config/ItemEnums.h"
#include "engine/fields/Fields.h"

namespace data {

// A price in one currency.
struct Payment {
    CurrencyType Currency = CurrencyType::Gold;
    int32_t Price = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("Currency", &Payment::Currency),
                               engine::Field("Price", &Payment::Price));
    }
};

}  // namespace data
