/*
 * Keeps one scene component as the shared source of the save cipher. Waking records the component
 * and derives an immutable cipher from its fields; Init can put another in its place. The encode,
 * decode and hash calls that need the cipher all go through one check that throws when it is null,
 * so a failed derivation surfaces at first use and not at wake-up. The static encrypt and decrypt
 * calls take their codec from the caller and need no instance.
 */
#include "services/save/EncryptionService.h"

#include <exception>

#include "engine/scene/FindObjects.h"
#include "engine/system/Log.h"
#include "services/save/SaveFileError.h"

namespace services {

engine::Ref<EncryptionService> EncryptionService::Instance() {
    if (instance_)
        return instance_;
    if (EncryptionService* found = engine::FindObjectOfType<EncryptionService>()) {
        instance_ = found;
        return instance_;
    }
    engine::Log::Error("Can not find EncryptionService instance");
    return {};
}

void EncryptionService::Awake() {
    // The last component to wake takes the record, even when another one holds it.
    instance_ = this;
    // Clearing first means that a failed derivation leaves no cipher, not the one from an earlier
    // wake.
    cipher_.reset();
    try {
        cipher_ = SaveCipher::Derive(
            CipherSettings{password, passwordSalt, ivPassword, ivSalt, keySize, ivSize},
            useEncryption);
    } catch (const std::exception& e) {
        // The messages name the broken rule only, never a setting's value.
        engine::Log::Error(e.what(), this);
    }
}

void EncryptionService::OnDisable() {
    // Only the recorded component clears the record, so disabling an older duplicate does not drop
    // the newer one.
    if (instance_ == this)
        instance_.Reset();
}

void EncryptionService::Init(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    // If the constructor throws, the assignment never happens and the old cipher stays. Holders of
    // the old pointer keep using it.
    cipher_ = std::make_shared<const SaveCipher>(key, iv, useEncryption);
}

const SaveCipher& EncryptionService::Checked() const {
    if (!cipher_)
        throw SaveFileError("EncryptionService has no usable key");
    return *cipher_;
}

std::vector<std::uint8_t> EncryptionService::EncodeString(std::string_view text) const {
    return Checked().EncodeString(text);
}

std::string EncryptionService::DecodeString(std::span<const std::uint8_t> bytes) const {
    return Checked().DecodeString(bytes);
}

std::vector<std::uint8_t> EncryptionService::EncryptString(std::string_view text,
                                                           const AesCbcCodec& codec) {
    return SaveCipher::EncryptString(text, codec);
}

std::string EncryptionService::DecryptString(std::span<const std::uint8_t> bytes,
                                             const AesCbcCodec& codec) {
    return SaveCipher::DecryptString(bytes, codec);
}

HmacSha1::Digest EncryptionService::GetHmac(std::span<const std::uint8_t> bytes) const {
    return Checked().GetHmac(bytes);
}

const AesCbcCodec& EncryptionService::Codec() const {
    return Checked().Codec();
}

const HmacSha1& EncryptionService::Hmac() const {
    return Checked().Hmac();
}

}  // namespace services
