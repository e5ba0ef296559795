#pragma once

#include <cstdint>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/math/Color.h"

namespace match {

// The colours an off-screen indicator is offered for a train; no train assigns them.
struct PlayerColorConfig {
    int32_t index = 0;
    engine::Color bgColor;
    engine::Color TextLable;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("index", &PlayerColorConfig::index),
                               engine::Field("bgColor", &PlayerColorConfig::bgColor),
                               engine::Field("TextLable", &PlayerColorConfig::TextLable));
    }
};

}  // namespace match
