/*
 * Checks the save cipher from the bottom up: key derivation, HMAC and AES-CBC are first held to
 * published answers, and the next test uses those same primitives to recompute what a derived
 * cipher must produce. The remaining tests go through the cipher alone, covering round trips,
 * damaged input, the unencrypted mode and refused settings. Settings come from the shared test
 * support, and tests override just the fields they are about.
 */
#include "services/save/SaveCipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "services/save/AesCbcCodec.h"
#include "services/save/HmacSha1.h"
#include "services/save/KeyDerivation.h"
#include "services/save/SaveFileError.h"

namespace {

using services::AesCbcCodec;
using services::HmacSha1;
using services::SaveCipher;

// Two digits make one byte, so "ea6c" gives EA, 6C. An odd last digit is dropped, and writing the
// bound as i + 1 keeps an empty string from wrapping the unsigned size.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Bytes above 0x7F keep their bit pattern even where char is signed: '\xC3' becomes 195.
std::vector<std::uint8_t> BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// Published test vectors pin the three primitives to the standards.
TEST(SaveCipherTest, PrimitivesMatchPublishedVectors) {
    // RFC 6070, PBKDF2-HMAC-SHA1.
    EXPECT_EQ(services::DerivePbkdf2Sha1("password", "salt", 2, 20),
              FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
    // Differs from the vector above in the iteration count alone, so it pins the loop. Twenty
    // bytes are one SHA-1 output, a single PBKDF2 block.
    EXPECT_EQ(services::DerivePbkdf2Sha1("password", "salt", 4096, 20),
              FromHex("4b007901b765489abead49d926f721d065a429c1"));
    // RFC 2202, HMAC-SHA1 test case 2.
    const HmacSha1 hmac(BytesOf("Jefe"));
    const HmacSha1::Digest digest = hmac.Compute(BytesOf("what do ya want for nothing?"));
    EXPECT_EQ(std::vector<std::uint8_t>(digest.begin(), digest.end()),
              FromHex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"));
    // NIST SP 800-38A F.2.5, CBC-AES256: the first block, then one block of PKCS#7 padding.
    const AesCbcCodec codec(
        FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
        FromHex("000102030405060708090a0b0c0d0e0f"));
    const std::vector<std::uint8_t> encrypted =
        codec.Encrypt(FromHex("6bc1bee22e409f96e93d7e117393172a"));
    // 16 bytes of text plus a full padding block. It must be fatal, because the next check reads
    // 16 bytes through iterators.
    ASSERT_EQ(encrypted.size(), 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(encrypted.begin(), encrypted.begin() + 16),
              FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

// Key and IV come from their own pass phrase and the salt text's UTF-8 bytes with 1,000
// iterations; the HMAC is keyed with the derived key, not with the pass phrase.
TEST(SaveCipherTest, DerivesKeyAndIvAndKeysTheHmacWithTheKeyBytes) {
    services::CipherSettings settings = savetest::TestCipherSettings();
    settings.passwordSalt = "sel-gemahlen-\xC3\xBC";  // non-ASCII: UTF-8 bytes as they stand
    // Longer than one 20-byte SHA-1 output, so the derivation has to join a second block and cut
    // it to length.
    settings.keySize = 24;
    const auto cipher = SaveCipher::Derive(settings);
    const auto key = services::DerivePbkdf2Sha1(settings.password, settings.passwordSalt, 1000, 24);
    const auto iv = services::DerivePbkdf2Sha1(settings.ivPassword, settings.ivSalt, 1000, 16);
    const auto text = BytesOf("{\"gold\":12}");

    // Bytes can be compared directly because CBC with a fixed key and IV gives the same output
    // each time.
    EXPECT_EQ(cipher->EncodeString("{\"gold\":12}"), AesCbcCodec(key, iv).Encrypt(text));
    EXPECT_EQ(cipher->GetHmac(text), HmacSha1(key).Compute(text));
    EXPECT_NE(cipher->GetHmac(text), HmacSha1(BytesOf(settings.password)).Compute(text));
}

TEST(SaveCipherTest, RoundTripsEveryLengthAndRejectsDamagedCiphertext) {
    const auto cipher = savetest::TestCipher();
    const std::vector<std::string> texts = {"",
                                            "a",
                                            std::string(15, 'x'),
                                            std::string(16, 'y'),
                                            std::string(17, 'z'),
                                            "\xC3\xA9t\xC3\xA9"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const std::vector<std::uint8_t> encoded = cipher->EncodeString(text);
        // Lengths 0 and 15 give 16 bytes, 16 and 17 give 32. The accented text counts as 5 bytes,
        // not 3 characters.
        EXPECT_EQ(encoded.size(), (text.size() / 16 + 1) * 16);  // PKCS#7 always pads
        EXPECT_EQ(cipher->DecodeString(encoded), text);
    }
    // 21 bytes encrypt to 32, so dropping one leaves 31.
    std::vector<std::uint8_t> encoded = cipher->EncodeString("a text of some length");
    encoded.pop_back();
    EXPECT_THROW(cipher->DecodeString(encoded), services::SaveFileError);  // not whole blocks
    encoded = cipher->EncodeString("short");
    // Changing one byte of a lone block scrambles all 16 decrypted bytes. Roughly one scrambled
    // block in 256 still ends in valid padding, so other test settings may need another mask.
    encoded.back() ^= 0x5A;  // the padding no longer decrypts to a valid form
    EXPECT_THROW(cipher->DecodeString(encoded), services::SaveFileError);
}

TEST(SaveCipherTest, WithoutEncryptionTheTextIsStoredAsItStands) {
    const auto cipher = SaveCipher::Derive(savetest::TestCipherSettings(), false);
    // Seven bytes in, seven out: no padding is added in this mode.
    const std::vector<std::uint8_t> encoded = cipher->EncodeString("{\"a\":1}");
    EXPECT_EQ(encoded, BytesOf("{\"a\":1}"));
    EXPECT_EQ(cipher->DecodeString(encoded), "{\"a\":1}");
}

// Sizes AES cannot take and too-short salts are refused with a message that names the
// rule, never a setting's value.
TEST(SaveCipherTest, RefusesUnusableSettingsWithoutShowingThem) {
    struct Case {
        int32_t keySize;
        int32_t ivSize;
        const char* passwordSalt;
    };
    // Each row breaks one setting and keeps the other two usable, so a refusal points to that
    // setting. AES takes keys of 16, 24 or 32 bytes and, in CBC, a 16-byte IV.
    const Case cases[] = {{0, 16, "long-enough-salt"},
                          {20, 16, "long-enough-salt"},
                          {64, 16, "long-enough-salt"},
                          {-16, 16, "long-enough-salt"},
                          {32, 8, "long-enough-salt"},
                          {32, 32, "long-enough-salt"},
                          {32, 16, "short"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keySize);
        services::CipherSettings settings = savetest::TestCipherSettings();
        settings.keySize = c.keySize;
        settings.ivSize = c.ivSize;
        settings.passwordSalt = c.passwordSalt;
        // Caught by hand because the message is examined too; an exception of another type escapes
        // and fails the test.
        try {
            (void)SaveCipher::Derive(settings);
            ADD_FAILURE() << "accepted";
        } catch (const services::SaveFileError& e) {
            const std::string message = e.what();
            // The last row's salt is the word "short", so a message saying "too short" would fail
            // here. An empty setting would match any message.
            for (const std::string& secret :
                 {settings.password, settings.passwordSalt, settings.ivPassword, settings.ivSalt})
                EXPECT_EQ(message.find(secret), std::string::npos);
        }
    }
}

}  // namespace
