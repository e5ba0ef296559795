/*
 * Computes MD5 digests as hexadecimal text through OpenSSL, and checks a text against a given
 * digest by hashing it again and comparing.
 */
#include "core/HashUtility.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace core {

std::string HashUtility::GetMD5Hash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success and sets `length`, 16 bytes for MD5.
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so byte 0x3F becomes "3f".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

bool HashUtility::VerifyMD5Hash(std::string_view input, std::string_view hash) {
    const std::string digest = GetMD5Hash(input);
    // The sizes must match first, because std::equal reads as many characters from `hash` as the
    // digest has.
    return digest.size() == hash.size() &&
           std::equal(digest.begin(), digest.end(), hash.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace core
