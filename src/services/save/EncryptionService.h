#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "services/save/SaveCipher.h"

namespace services {

// The scene object that holds the save files' cipher settings (the "Start" scene carries
// it). When it wakes it derives the key and IV from its fields; the storage takes the
// resulting SaveCipher and keeps it for the whole run, even after this object is gone.
// Settings AES cannot use are a logged error that shows no value, and leave the service
// without a cipher, so the storage behaves as with no encryption service at all.
class EncryptionService : public engine::Component {
public:
    std::string password;
    std::string passwordSalt;
    std::string ivPassword;
    std::string ivSalt;
    std::string uidSalt;  // read from the scene; nothing uses it
    int32_t keySize = 32;
    int32_t ivSize = 16;
    // On; nothing in the game turns it off.
    bool useEncryption = true;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("password", &EncryptionService::password),
                               engine::Field("passwordSalt", &EncryptionService::passwordSalt),
                               engine::Field("ivPassword", &EncryptionService::ivPassword),
                               engine::Field("ivSalt", &EncryptionService::ivSalt),
                               engine::Field("uidSalt", &EncryptionService::uidSalt),
                               engine::Field("keySize", &EncryptionService::keySize),
                               engine::Field("ivSize", &EncryptionService::ivSize));
    }

    // The recorded service while it lives, else the first one found in the open scenes
    // (then recorded). Logs "Can not find EncryptionService instance" and returns an empty
    // handle when there is none. Main thread only.
    static engine::Ref<EncryptionService> Instance();

    void Awake() override;
    void OnDisable() override;

    // Replaces the cipher with one under this key and IV (throws SaveFileError on sizes
    // AES cannot take).
    void Init(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

    // The cipher to hand to the storage; null when the settings were unusable.
    std::shared_ptr<const SaveCipher> Cipher() const { return cipher_; }

    // These throw SaveFileError when the service has no cipher.
    std::vector<std::uint8_t> EncodeString(std::string_view text) const;
    std::string DecodeString(std::span<const std::uint8_t> bytes) const;
    static std::vector<std::uint8_t> EncryptString(std::string_view text, const AesCbcCodec& codec);
    static std::string DecryptString(std::span<const std::uint8_t> bytes, const AesCbcCodec& codec);
    HmacSha1::Digest GetHmac(std::span<const std::uint8_t> bytes) const;
    const AesCbcCodec& Codec() const;
    const HmacSha1& Hmac() const;

private:
    const SaveCipher& Checked() const;

    std::shared_ptr<const SaveCipher> cipher_;
    static inline engine::Ref<EncryptionService> instance_;
};

}  // namespace services
