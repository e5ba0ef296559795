#pragma once

#include "engine/fields/Enum.h"

namespace ui {

// The answer a box hands to its result callback. The generic box reports Yes and No, a
// close with callback reports Cancel.
enum class MessageBoxResult { None = 0, Yes = 1, No = 2, Cancel = 3, Thired = 4 };
ENGINE_ENUM(MessageBoxResult, None, Yes, No, Cancel, Thired)

}  // namespace ui
