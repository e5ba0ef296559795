#pragma once

#include <cstdint>

#include "engine/fields/Enum.h"

namespace services {

// The grade of a gacha box as the replies and the level-end request carry it.
enum class GachaboxType : int32_t { None = 0, Normal = 1, Middle = 2, Advance = 3 };
ENGINE_ENUM(GachaboxType, None, Normal, Middle, Advance)

}  // namespace services
