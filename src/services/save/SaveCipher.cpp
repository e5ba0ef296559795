/*
 * Builds the save cipher from settings and converts between text and stored bytes. Derivation
 * checks the settings, derives key and IV separately and passes both to the constructor, which
 * feeds the key to the codec and the hash alike. The instance encode and decode calls honour the
 * encryption switch, while the static ones they delegate to always use the codec.
 */
#include "services/save/SaveCipher.h"

#include <openssl/crypto.h>

#include "services/save/KeyDerivation.h"
#include "services/save/SaveFileError.h"

namespace services {

namespace {

// The result is a view, so the text must outlive it.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Wipes derived bytes once the cipher holds its own copy.
struct WipedBytes {
    std::vector<std::uint8_t> bytes;
    // Also runs during unwinding, so the key is wiped if deriving the IV or building the cipher
    // throws.
    ~WipedBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}  // namespace

std::shared_ptr<const SaveCipher> SaveCipher::Derive(const CipherSettings& settings,
                                                     bool useEncryption) {
    if (!AesCbcCodec::IsValidKeySize(settings.keySize))
        throw SaveFileError("EncryptionService: keySize must be 16, 24 or 32 bytes");
    if (!AesCbcCodec::IsValidIvSize(settings.ivSize))
        throw SaveFileError("EncryptionService: ivSize must be 16 bytes");
    // Sizes count bytes, not characters: four two-byte UTF-8 characters are enough.
    if (settings.passwordSalt.size() < MinimumSaltBytes ||
        settings.ivSalt.size() < MinimumSaltBytes)
        throw SaveFileError("EncryptionService: passwordSalt and ivSalt must be at least 8 bytes");
    const WipedBytes key{
        DerivePbkdf2Sha1(settings.password, settings.passwordSalt, Iterations, settings.keySize)};
    const WipedBytes iv{
        DerivePbkdf2Sha1(settings.ivPassword, settings.ivSalt, Iterations, settings.ivSize)};
    return std::make_shared<const SaveCipher>(key.bytes, iv.bytes, useEncryption);
}

SaveCipher::SaveCipher(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       bool useEncryption)
    : codec_(key, iv), hmac_(key), useEncryption_(useEncryption) {}

std::vector<std::uint8_t> SaveCipher::EncodeString(std::string_view text) const {
    // The switch must match between writing and reading, as nothing in the bytes marks which form
    // they have. The hash stays keyed either way.
    if (!useEncryption_) {
        const auto bytes = BytesOf(text);
        return {bytes.begin(), bytes.end()};
    }
    return EncryptString(text, codec_);
}

std::string SaveCipher::DecodeString(std::span<const std::uint8_t> bytes) const {
    if (!useEncryption_)
        return {bytes.begin(), bytes.end()};
    return DecryptString(bytes, codec_);
}

std::vector<std::uint8_t> SaveCipher::EncryptString(std::string_view text,
                                                    const AesCbcCodec& codec) {
    return codec.Encrypt(BytesOf(text));
}

std::string SaveCipher::DecryptString(std::span<const std::uint8_t> bytes,
                                      const AesCbcCodec& codec) {
    const std::vector<std::uint8_t> plain = codec.Decrypt(bytes);
    // The bytes are copied as they are, with no check that they form valid UTF-8.
    return {plain.begin(), plain.end()};
}

}  // namespace services
