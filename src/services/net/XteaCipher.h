#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace services::net {

// XTEA (64-bit blocks, 32 cycles) over whole messages. The 128-bit key is the first 16
// bytes of the SHA-256 of a text key. The encrypted form is the plain length (32-bit, low
// byte first, in the clear) followed by the plain bytes padded with zeros to whole 8-byte
// blocks, each block encrypted on its own; words are read low byte first.
class XteaCipher {
public:
    explicit XteaCipher(std::string_view textKey);

    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // Throws MalformedMessageError "Bad cipher length" when the form does not fit.
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> cipher) const;

private:
    std::array<uint32_t, 4> key_{};
};

}  // namespace services::net
