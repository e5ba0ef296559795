#pragma once

#include <iostream>
#include <string_view>

namespace core::detail {

// Warnings of the core building blocks (bad format text, duplicate keys in loaded data).
// They belong in the engine log (engine::Log::Warning); until the core is wired to it they
// go to the standard error stream.
inline void Warn(std::string_view message) {
    std::cerr << "[Warning] " << message << '\n';
}

}  // namespace core::detail
