#pragma once

#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"

namespace match {

// A list of colours, a data asset ("Configs/GroundColors").
class ColorConfig : public engine::DataAsset {
public:
    std::vector<engine::Color> colors;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("colors", &ColorConfig::colors));
    }

    // A uniformly drawn entry; the default colour for an empty list.
    engine::Color RandomColor() const;
};

}  // namespace match

CORE_TYPE_NAME(match::ColorConfig, "Vorrel.ColorConfig");
