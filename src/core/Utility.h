#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/Guid.h"

namespace core {

// Random numbers and identifiers from the system's cryptographic random source.
// Safe to call from any thread.
class Utility {
public:
    Utility() = delete;

    // Four bytes from the cryptographic source read as a little-endian 32-bit integer.
    // Throws std::runtime_error when no cryptographic source can be read.
    static int32_t GenerateRandomInt32();

    // A new random (version 4) identifier, and its text form.
    static Guid GenerateGuid();
    static std::string GenerateGuidString();

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // Fills the bytes from the cryptographic source (OpenSSL, else /dev/urandom); throws
    // std::runtime_error when neither can be read.
    static void FillCryptoRandom(std::span<uint8_t> bytes);
};

}  // namespace core
