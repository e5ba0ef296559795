#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/save/AesCbcCodec.h"
#include "services/save/HmacSha1.h"

namespace services {

// What the key and IV are derived from: scene data of the encryption service, never
// written to a log.
struct CipherSettings {
    std::string password;
    std::string passwordSalt;
    std::string ivPassword;
    std::string ivSalt;
    int32_t keySize = 0;
    int32_t ivSize = 0;
};

// The cipher and keyed hash of the save files: AES-CBC with PKCS#7 padding under the derived
// key and IV, and HMAC-SHA1 keyed with the same key bytes. The same key and IV serve every
// file and every write, so equal texts give equal bytes. Immutable, so the save worker can
// keep using it after the scene object that made it is gone.
class SaveCipher {
public:
    static constexpr int Iterations = 1000;
    // RFC 2898 asks for salts of at least this many bytes.
    static constexpr std::size_t MinimumSaltBytes = 8;

    // Derives the key from `password` and `passwordSalt` and the IV from `ivPassword` and
    // `ivSalt` (PBKDF2-HMAC-SHA1, 1,000 iterations, the salts' UTF-8 bytes). Throws
    // SaveFileError naming the rule that a size or salt breaks, never the values.
    static std::shared_ptr<const SaveCipher> Derive(const CipherSettings& settings,
                                                    bool useEncryption = true);

    // Takes the key and IV as they are (throws SaveFileError on sizes AES cannot take).
    SaveCipher(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
               bool useEncryption = true);

    // The text's UTF-8 bytes, encrypted unless encryption is off.
    std::vector<std::uint8_t> EncodeString(std::string_view text) const;
    // The reverse of EncodeString; throws SaveFileError on bad ciphertext or padding.
    std::string DecodeString(std::span<const std::uint8_t> bytes) const;
    static std::vector<std::uint8_t> EncryptString(std::string_view text, const AesCbcCodec& codec);
    static std::string DecryptString(std::span<const std::uint8_t> bytes, const AesCbcCodec& codec);

    HmacSha1::Digest GetHmac(std::span<const std::uint8_t> bytes) const {
        return hmac_.Compute(bytes);
    }

    const AesCbcCodec& Codec() const { return codec_; }
    const HmacSha1& Hmac() const { return hmac_; }
    bool UseEncryption() const { return useEncryption_; }

private:
    AesCbcCodec codec_;
    HmacSha1 hmac_;
    bool useEncryption_;
};

}  // namespace services
