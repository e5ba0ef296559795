/*
 * Turns a pass phrase and a salt into a requested number of bytes with one OpenSSL call, after
 * checking that the arguments fit its int parameters. Equal arguments give equal bytes, which lets
 * a later run derive the same key again.
 */
#include "services/save/KeyDerivation.h"

#include <openssl/evp.h>

#include <limits>

#include "services/save/SaveFileError.h"

namespace services {

std::vector<std::uint8_t> DerivePbkdf2Sha1(std::string_view passphrase, std::string_view saltText,
                                           int iterations, int length) {
    constexpr std::size_t maxInput = static_cast<std::size_t>(std::numeric_limits<int>::max());
    // This comes before the cast to size_t below, where a length of -1 would become a huge
    // allocation.
    if (iterations <= 0 || length <= 0)
        throw SaveFileError("PBKDF2 needs a positive length and iteration count");
    // OpenSSL takes lengths as int and reads a pass phrase length of -1 as "measure up to the zero
    // byte", so an unchecked cast could change the input.
    if (passphrase.size() > maxInput || saltText.size() > maxInput)
        throw SaveFileError("PBKDF2 input is too long");
    // OpenSSL wants non-null pointers even for empty texts.
    static const char empty = '\0';
    const char* pass = passphrase.empty() ? &empty : passphrase.data();
    const auto* salt =
        reinterpret_cast<const unsigned char*>(saltText.empty() ? &empty : saltText.data());
    std::vector<std::uint8_t> derived(static_cast<std::size_t>(length));
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(passphrase.size()), salt,
                          static_cast<int>(saltText.size()), iterations, EVP_sha1(), length,
                          derived.data()) != 1)
        throw SaveFileError("PBKDF2 key derivation failed");
    return derived;
}

}  // namespace services
