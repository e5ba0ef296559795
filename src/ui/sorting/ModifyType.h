#pragma once

#include "engine/fields/Enum.h"

namespace ui {

// How a sorting-group modifier turns the group's order into its own: an offset from it, or
// a fixed order.
enum class ModifyType { Relative = 0, Override = 1 };
ENGINE_ENUM(ModifyType, Relative, Override)

}  // namespace ui
