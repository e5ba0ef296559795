#pragma once

#include <string_view>

#include "engine/system/Log.h"

namespace core::detail {

// Warnings of the core building blocks (bad format text, duplicate keys in loaded data).
inline void Warn(std::string_view message) {
    engine::Log::Warning(message);
}

}  // namespace core::detail
