#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace services {

// AES in CBC mode with PKCS#7 padding under one key (16, 24 or 32 bytes) and one IV
// (16 bytes). Immutable once made, so any thread may use it; every call works on its own
// cipher context. The key and IV are wiped when it goes away.
class AesCbcCodec {
public:
    static constexpr int BlockSize = 16;

    static bool IsValidKeySize(int bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }
    static bool IsValidIvSize(int bytes) { return bytes == BlockSize; }

    // Throws SaveFileError (without showing the sizes' bytes) when a size does not suit AES.
    AesCbcCodec(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
    ~AesCbcCodec();

    AesCbcCodec(const AesCbcCodec&) = delete;
    AesCbcCodec& operator=(const AesCbcCodec&) = delete;

    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    // Throws SaveFileError when the bytes are not a whole number of blocks or the padding
    // is wrong.
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> cipher) const;

private:
    std::vector<std::uint8_t> Run(std::span<const std::uint8_t> input, bool encrypt) const;

    std::vector<std::uint8_t> key_;
    std::vector<std::uint8_t> iv_;
};

}  // namespace services
