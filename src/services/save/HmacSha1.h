#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct evp_mac_st;  // OpenSSL's EVP_MAC, kept out of this header

namespace services {

// HMAC-SHA1 under one key. Immutable once made, so any thread may use it; every call works
// on its own context. The key is wiped when it goes away.
class HmacSha1 {
public:
    static constexpr std::size_t Length = 20;
    using Digest = std::array<std::uint8_t, Length>;

    // Throws SaveFileError when OpenSSL offers no HMAC.
    explicit HmacSha1(std::span<const std::uint8_t> key);
    ~HmacSha1();

    HmacSha1(const HmacSha1&) = delete;
    HmacSha1& operator=(const HmacSha1&) = delete;

    // Throws SaveFileError when the hash cannot be computed.
    Digest Compute(std::span<const std::uint8_t> data) const;

    // Compares in constant time, so a forged file learns nothing from how long a check took.
    static bool Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

private:
    std::vector<std::uint8_t> key_;
    evp_mac_st* mac_ = nullptr;  // fetched once; OpenSSL lets threads share it
};

}  // namespace services
