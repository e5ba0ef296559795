#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace services {

// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes derived from the pass phrase's UTF-8
// bytes with the salt text's UTF-8 bytes as the salt. Throws SaveFileError when OpenSSL
// fails or the length or iteration count is not positive.
std::vector<std::uint8_t> DerivePbkdf2Sha1(std::string_view passphrase, std::string_view saltText,
                                           int iterations, int length);

}  // namespace services
