/*
 * Produces cryptographic random bytes and builds integers and GUIDs from them. Both draw on
 * FillCryptoRandom, which asks OpenSSL first, then /dev/urandom, and throws if neither fills the
 * whole buffer.
 */
#include "core/Utility.h"

#include <openssl/rand.h>

#include <array>
#include <climits>
#include <fstream>
#include <stdexcept>

namespace core {

namespace {

bool ReadUrandom(std::span<uint8_t> bytes) {
    std::ifstream in("/dev/urandom", std::ios::binary);
    if (!in)
        return false;
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read counts as failure.
    return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

}  // namespace

void Utility::FillCryptoRandom(std::span<uint8_t> bytes) {
    if (bytes.empty())
        return;
    // RAND_bytes takes an int length, so a larger buffer goes straight to /dev/urandom.
    if (bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
        RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1)
        return;
    if (!ReadUrandom(bytes))
        throw std::runtime_error("No cryptographic random source is available");
}

int32_t Utility::GenerateRandomInt32() {
    std::array<uint8_t, 4> b{};
    FillCryptoRandom(b);
    // b[0] is the lowest byte whatever the host order: 01 00 00 80 gives 0x80000001.
    const uint32_t value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    return static_cast<int32_t>(value);
}

Guid Utility::GenerateGuid() {
    Guid guid;
    FillCryptoRandom(guid.bytes);
    // Only six bits are fixed here and below, leaving 122 random; 0xAB becomes 0x4B.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string Utility::GenerateGuidString() {
    return GenerateGuid().ToString();
}

}  // namespace core
