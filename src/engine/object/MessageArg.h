#pragma once

#include <string>
#include <variant>

#include "engine/object/Object.h"

namespace engine {

// The one optional argument of a message sent by method name or of a scene event listener.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

}  // namespace engine
