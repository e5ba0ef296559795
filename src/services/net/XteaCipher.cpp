/*
 * Encrypts byte strings with XTEA under a key derived from text. The output is a 4-byte plaintext
 * length, left unencrypted, followed by zero-padded 8-byte blocks; Decrypt checks that framing,
 * reverses the blocks and uses the length to drop the padding.
 */
#include "services/net/XteaCipher.h"

#include <openssl/sha.h>

#include "services/net/MalformedMessageError.h"

namespace services::net {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
// One cycle updates both halves, so 32 cycles make XTEA's usual 64 rounds.
constexpr int kCycles = 32;
constexpr std::size_t kBlock = 8;

// Little-endian on every host: bytes 01 02 00 00 give 0x0201, or 513. The casts keep the shifts
// unsigned.
uint32_t LoadWord(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void StoreWord(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}

void EncryptBlock(uint8_t* block, const std::array<uint32_t, 4>& key) {
    uint32_t v0 = LoadWord(block), v1 = LoadWord(block + 4), sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += kDelta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    StoreWord(block, v0);
    StoreWord(block + 4, v1);
}

void DecryptBlock(uint8_t* block, const std::array<uint32_t, 4>& key) {
    uint32_t v0 = LoadWord(block), v1 = LoadWord(block + 4);
    // Starts from the sum encryption ended with, 0xC6EF3720 modulo 2^32.
    uint32_t sum = kDelta * static_cast<uint32_t>(kCycles);
    for (int i = 0; i < kCycles; ++i) {
        // Undoes the encryption steps in reverse order: v1, then sum, then v0.
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        sum -= kDelta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
    }
    StoreWord(block, v0);
    StoreWord(block + 4, v1);
}

}  // namespace

XteaCipher::XteaCipher(std::string_view textKey) {
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(textKey.data()), textKey.size(), digest);
    // The four key words use the first 16 of the digest's 32 bytes.
    for (std::size_t i = 0; i < key_.size(); ++i)
        key_[i] = LoadWord(digest + 4 * i);
}

std::vector<uint8_t> XteaCipher::Encrypt(std::span<const uint8_t> plain) const {
    // Rounds up to whole blocks: 13 bytes become 16, for 20 bytes of output; empty input gives
    // only the 4-byte length.
    const std::size_t padded = (plain.size() + kBlock - 1) / kBlock * kBlock;
    std::vector<uint8_t> out(4 + padded, 0);
    StoreWord(out.data(), static_cast<uint32_t>(plain.size()));
    std::copy(plain.begin(), plain.end(), out.begin() + 4);
    for (std::size_t at = 4; at < out.size(); at += kBlock)
        EncryptBlock(out.data() + at, key_);
    return out;
}

std::vector<uint8_t> XteaCipher::Decrypt(std::span<const uint8_t> cipher) const {
    if (cipher.size() < 4)
        throw MalformedMessageError("Bad cipher length");
    const std::size_t length = LoadWord(cipher.data());
    const std::size_t blocks = cipher.size() - 4;
    // The block area must be exactly the padded length: 13 needs 16 bytes, so 8 or 24 are rejected
    // before any decryption.
    if (blocks % kBlock != 0 || (length + kBlock - 1) / kBlock * kBlock != blocks)
        throw MalformedMessageError("Bad cipher length");
    std::vector<uint8_t> out(cipher.begin() + 4, cipher.end());
    for (std::size_t at = 0; at < out.size(); at += kBlock)
        DecryptBlock(out.data() + at, key_);
    // Cuts the padding, for example from 16 bytes back to 13.
    out.resize(length);
    return out;
}

}  // namespace services::net
