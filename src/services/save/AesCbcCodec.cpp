/*
 * Encrypts and decrypts byte buffers with AES in CBC mode through OpenSSL's EVP interface. The
 * constructor copies the key and IV and rejects sizes AES cannot use. Both directions then go
 * through Run, which makes a cipher context, feeds it the whole input and joins the final block to
 * the output. OpenSSL failures surface as SaveFileError.
 */
#include "services/save/AesCbcCodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "services/save/SaveFileError.h"

namespace services {

namespace {

// The constructor admits only 16, 24 and 32 bytes, so the default case means 32.
const EVP_CIPHER* CipherForKey(std::size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        default:
            return EVP_aes_256_cbc();
    }
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

AesCbcCodec::AesCbcCodec(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv)
    : key_(key.begin(), key.end()), iv_(iv.begin(), iv.end()) {
    // EVP takes the key and IV as bare pointers without lengths, so a short one would be read past
    // its end.
    if (!IsValidKeySize(static_cast<int>(key.size())))
        throw SaveFileError("The AES key must be 16, 24 or 32 bytes long");
    if (!IsValidIvSize(static_cast<int>(iv.size())))
        throw SaveFileError("The AES IV must be 16 bytes long");
}

AesCbcCodec::~AesCbcCodec() {
    // A plain fill just before the vectors are freed could be optimised away; OPENSSL_cleanse is
    // not.
    OPENSSL_cleanse(key_.data(), key_.size());
    OPENSSL_cleanse(iv_.data(), iv_.size());
}

std::vector<std::uint8_t> AesCbcCodec::Encrypt(std::span<const std::uint8_t> plain) const {
    return Run(plain, true);
}

std::vector<std::uint8_t> AesCbcCodec::Decrypt(std::span<const std::uint8_t> cipher) const {
    if (cipher.size() % BlockSize != 0)
        throw SaveFileError("The encrypted data is not a whole number of AES blocks");
    return Run(cipher, false);
}

std::vector<std::uint8_t> AesCbcCodec::Run(std::span<const std::uint8_t> input,
                                           bool encrypt) const {
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - BlockSize))
        throw SaveFileError("The data is too large to encrypt");
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        throw SaveFileError("Cannot create an AES context");
    // PKCS#7 padding is the EVP default.
    if (EVP_CipherInit_ex(context.get(), CipherForKey(key_.size()), nullptr, key_.data(),
                          iv_.data(), encrypt ? 1 : 0) != 1)
        throw SaveFileError("Cannot set up AES");
    // Padding adds 1 to 16 bytes: 20 plain bytes get a 36-byte buffer, Update writes 16, Final
    // writes 16, and the result shrinks to 32.
    std::vector<std::uint8_t> output(input.size() + BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        throw SaveFileError(encrypt ? "AES encryption failed" : "AES decryption failed");
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        throw SaveFileError(encrypt ? "AES encryption failed"
                                    : "AES decryption failed: the padding is invalid");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace services
