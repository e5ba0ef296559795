/*
 * Draws a random colour from the asset's list for a caller.
 */
#include "match/ColorConfig.h"

#include "core/Utils.h"

namespace match {

engine::Color ColorConfig::RandomColor() const {
    return core::Utils::RandomOne(colors);
}

}  // namespace match
