#pragma once

#include <string>
#include <tuple>

#include "engine/fields/Fields.h"

namespace platform {

// One store purchase as the store and the server speak of it.
struct PurchaseArgs {
    std::string productID;
    std::string expireTime;  // always "" in this game

    bool operator==(const PurchaseArgs&) const = default;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("productID", &PurchaseArgs::productID),
                               engine::Field("expireTime", &PurchaseArgs::expireTime));
    }
};

}  // namespace platform
