#pragma once

#include <cstdint>
#include <tuple>

#include "engine/fields/Fields.h"

namespace services {

// How many times each save file has been written since the save was created. Saved as
// "Metadata.json" after every save pass.
struct Metadata {
    int32_t playerDocVersion = 0;
    int32_t inventoryDocVersion = 0;
    int32_t stateDocVersion = 0;
    int32_t versionDocVersion = 0;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("playerDocVersion", &Metadata::playerDocVersion),
                               engine::Field("inventoryDocVersion", &Metadata::inventoryDocVersion),
                               engine::Field("stateDocVersion", &Metadata::stateDocVersion),
                               engine::Field("versionDocVersion", &Metadata::versionDocVersion));
    }

    // Adds one write. A counter read from a file may already be at the largest value; it
    // then wraps round to the smallest rather than overflowing.
    static void Increment(int32_t& counter) {
        counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
    }

    bool operator==(const Metadata&) const = default;
};

}  // namespace services
