/*
 * Computes and compares HMAC-SHA1 digests through OpenSSL's EVP_MAC interface. The object holds
 * the key and the fetched algorithm, and each computation builds a fresh context from both, so
 * calls share no changing state.
 */
#include "services/save/HmacSha1.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "services/save/SaveFileError.h"

namespace services {

namespace {

struct MacContextDeleter {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

}  // namespace

HmacSha1::HmacSha1(std::span<const std::uint8_t> key)
    : key_(key.begin(), key.end()), mac_(EVP_MAC_fetch(nullptr, "HMAC", nullptr)) {
    if (!mac_) {
        // A constructor that throws gets no destructor call, so the key copy has to be wiped here.
        OPENSSL_cleanse(key_.data(), key_.size());
        throw SaveFileError("HMAC is not available");
    }
}

HmacSha1::~HmacSha1() {
    OPENSSL_cleanse(key_.data(), key_.size());
    EVP_MAC_free(mac_);
}

HmacSha1::Digest HmacSha1::Compute(std::span<const std::uint8_t> data) const {
    // The deleter frees the context on every exit, including the throws below.
    const std::unique_ptr<EVP_MAC_CTX, MacContextDeleter> context(EVP_MAC_CTX_new(mac_));
    if (!context)
        throw SaveFileError("Cannot create an HMAC context");
    char digestName[] = "SHA1";
    // Length 0 tells OpenSSL to measure the zero-terminated name itself.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end()};
    // An empty key is legal for HMAC; OpenSSL wants a non-null pointer for it.
    static const std::uint8_t noKey = 0;
    const std::uint8_t* key = key_.empty() ? &noKey : key_.data();
    Digest digest{};
    std::size_t length = 0;
    // The order is fixed: init sets key and digest, update feeds the data, final writes the
    // result. The first failure stops the chain.
    if (EVP_MAC_init(context.get(), key, key_.size(), params) != 1 ||
        EVP_MAC_update(context.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(context.get(), digest.data(), &length, digest.size()) != 1 ||
        length != Length)
        throw SaveFileError("HMAC-SHA1 failed");
    return digest;
}

bool HmacSha1::Equal(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // Sizes must match before the compare, which reads a.size() bytes from both sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace services
