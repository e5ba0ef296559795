#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

// A 128-bit identifier, kept in the byte order of its text form.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lowercase hexadecimal.
    std::string ToString() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace core
