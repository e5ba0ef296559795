/*
 * Passes message bodies through MessageCodec and back, with one codec as sender and another as
 * receiver. Encoding works in place: the body is compressed if that helps, encrypted if enabled,
 * and closed by a flag byte that tells the decoder which steps to undo. The tests pin down that
 * choice, the growth of the scratch buffers, the error for each malformed form and the key used by
 * default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/config/DataManager.h"
#include "engine/system/LogCapture.h"
#include "engine/system/Paths.h"
#include "services/ServicesReset.h"
#include "services/net/MalformedMessageError.h"
#include "services/net/MessageCodec.h"
#include "services/net/NetworkSettings.h"
#include "support/SourceTree.h"

namespace {

using services::net::MalformedMessageError;
using services::net::MessageCodec;
using Flag = MessageCodec::ControlFlag;

// Both ends must be built with the same key, or the decoder could not undo the encryption.
constexpr const char* kTestKey = "TestKey";

data::NetBuffer Body(const std::vector<uint8_t>& bytes) {
    data::NetBuffer buffer;
    buffer.WriteBytes(bytes);
    return buffer;
}

std::vector<uint8_t> Bytes(const data::NetBuffer& buffer) {
    const auto data = buffer.Data();
    return {data.begin(), data.end()};
}

// Bytes that LZ4 cannot shrink.
std::vector<uint8_t> Noise(std::size_t count) {
    std::vector<uint8_t> bytes(count);
    // The fixed seed makes the bytes repeatable: two calls with the same count give equal results,
    // which the test of the shipped key relies on. The top byte is taken because the low bits of
    // such a generator repeat after a short period.
    uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

TEST(MessageCodecTest, CompressesOnlyWhenShorterAndDecodesBackToTheId) {
    // Flag(3) is compression, 1, together with encryption, 2. Six hundred equal bytes shrink and
    // get both. Ten bytes of noise would not get shorter, and 70,000 is above the 65,535 that a
    // two-byte length can hold, so those two are only encrypted.
    const struct {
        const char* name;
        std::vector<uint8_t> body;
        Flag flag;
    } cases[] = {
        {"10 incompressible bytes", Noise(10), Flag::Encryption},
        {"repetitive", std::vector<uint8_t>(600, 0x41), Flag(3)},
        {"70,000 repetitive bytes: the length would not fit", std::vector<uint8_t>(70000, 0x41),
         Flag::Encryption},
    };
    for (const auto& c : cases) {
        MessageCodec codec(kTestKey);
        data::NetBuffer message = Body(c.body);
        const std::size_t length = codec.EncodeMessage(message);
        EXPECT_EQ(codec.EncodedFlag(), c.flag) << c.name;
        EXPECT_EQ(length, message.LengthBytes()) << c.name;
        EXPECT_EQ(message.Data().back(), static_cast<uint8_t>(c.flag)) << c.name;

        // Rebuilt from the bare bytes, as they would come off the network, so nothing but the
        // bytes can help the decoder.
        data::NetBuffer received(Bytes(message));
        MessageCodec peer(kTestKey);
        // The returned length is that of the original body, so padding added for the cipher is
        // gone. The position is back at 0, ready for the id to be read.
        EXPECT_EQ(peer.DecodeMessage(received), c.body.size()) << c.name;
        EXPECT_EQ(peer.DecodedFlag(), c.flag) << c.name;
        EXPECT_EQ(received.Position(), 0u) << c.name;
        EXPECT_EQ(Bytes(received), c.body) << c.name;
    }
}

TEST(MessageCodecTest, AFlagOfZeroOnlyShortensAndABitBodyIsPaddedToAByte) {
    MessageCodec codec(kTestKey);
    // The final 0 is the flag byte, not content. Nothing has to be undone, so decoding just takes
    // it off: four bytes become three.
    data::NetBuffer plain = Body({1, 2, 3, 0});
    EXPECT_EQ(codec.DecodeMessage(plain), 3u);
    EXPECT_EQ(Bytes(plain), (std::vector<uint8_t>{1, 2, 3}));

    data::NetBuffer bits;
    // Sixteen bits and one more make 17, which take up three bytes once padded. The padding does
    // not disturb the boolean, as it is read from its own bit.
    bits.WriteUInt16(47542);
    bits.WriteBoolean(true);
    codec.EncodeMessage(bits);
    MessageCodec peer(kTestKey);
    peer.DecodeMessage(bits);
    EXPECT_EQ(bits.LengthBytes(), 3u);
    EXPECT_EQ(bits.ReadUInt16(), 47542);
    EXPECT_TRUE(bits.ReadBoolean());
}

TEST(MessageCodecTest, ScratchBuffersStartAt4096GrowExactlyAndNeverShrink) {
    MessageCodec codec(kTestKey);
    MessageCodec peer(kTestKey);
    EXPECT_EQ(codec.CompressedBufferSize(), 0u);
    const struct {
        std::size_t length;
        std::size_t expected;
    } steps[] = {{100, 4096}, {5000, 5000}, {200, 5000}, {9000, 9000}};
    for (const auto& step : steps) {
        data::NetBuffer message = Body(std::vector<uint8_t>(step.length, 7));
        codec.EncodeMessage(message);
        EXPECT_EQ(codec.CompressedBufferSize(), step.expected) << step.length;
        peer.DecodeMessage(message);
        EXPECT_EQ(peer.DecompressedBufferSize(), step.expected) << step.length;
    }
}

TEST(MessageCodecTest, MalformedMessagesThrowTheirFault) {
    MessageCodec codec(kTestKey);
    data::NetBuffer compressed = Body(std::vector<uint8_t>(600, 0x41));
    // Without encryption the length stays readable at the front, so it can be altered. The switch
    // is static and affects all codecs, so it goes back on right after this one message. 600 is
    // 0x0258 with the low byte first, so changing 0x58 to 0x59 gives 601.
    MessageCodec::SetEnableEncryption(false);
    codec.EncodeMessage(compressed);
    MessageCodec::SetEnableEncryption(true);
    std::vector<uint8_t> wrongLength = Bytes(compressed);
    wrongLength[0] = 0x59;  // announces 601 bytes

    // The last byte of each message is its flag, and 4 is neither compression nor encryption. The
    // cipher cases announce 3 bytes with two present and 20 with eight present. In {9, 1} a single
    // byte remains where the length needs two.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* what;
    } cases[] = {
        {"empty", {}, "Empty message"},
        {"unknown flag bits", {1, 2, 3, 4}, "Unknown message flags"},
        {"cipher not whole blocks", {3, 0, 0, 0, 9, 9, 2}, "Bad cipher length"},
        {"cipher length too long", {20, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 2}, "Bad cipher length"},
        {"compressed without its length", {9, 1}, "Compressed message without its length"},
        {"block of another length", wrongLength, "Decompression failed"},
        {"garbage block", {10, 0, 0xFF, 0xFF, 0xFF, 1}, "Decompression failed"},
    };
    // One codec takes all the cases in turn, so an error must not keep it from handling the next
    // message. An exception of another type is not caught here and fails the test.
    for (const auto& c : cases) {
        data::NetBuffer message(c.bytes);
        try {
            codec.DecodeMessage(message);
            ADD_FAILURE() << c.name << " decoded";
        } catch (const MalformedMessageError& e) {
            EXPECT_STREQ(e.what(), c.what) << c.name;
        }
    }
}

TEST(MessageCodecTest, TheShippedKeyIsReadFromTheNetworkSettings) {
    services::ResetServicesForTests();
    engine::Paths::SetAssetsPath(testsupport::ShippedAssetsDir());
    const std::optional<std::string> key = services::net::NetworkSettings::LoadPublicKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->size(), 7u);

    // Built without a key, this codec has to take the shipped one from the settings. Its message
    // is decoded by a codec given the loaded key, which shows that both use the same.
    MessageCodec shipped;
    data::NetBuffer message = Body(Noise(30));
    shipped.EncodeMessage(message);
    MessageCodec same(*key);
    EXPECT_NO_THROW(same.DecodeMessage(message));
    EXPECT_EQ(Bytes(message), Noise(30));
    services::ResetServicesForTests();
}

}  // namespace
