/*
 * Converts message bodies to and from their coded form, with the flag byte at the end steering the
 * way back. Encoding compresses, encrypts and appends the flags; decoding takes the flags off and
 * undoes the steps in reverse. Both build the result in a separate body and replace the message
 * last, so an exception leaves the caller's message as it was. The cipher is obtained only when a
 * message needs it.
 */
#include "services/net/MessageCodec.h"

#include <lz4.h>

#include <stdexcept>
#include <string>

#include "services/net/MalformedMessageError.h"
#include "services/net/NetworkSettings.h"

namespace services::net {

namespace {

uint8_t Bits(MessageCodec::ControlFlag flag) {
    return static_cast<uint8_t>(flag);
}

// Compression (1) and Encryption (2) together; a new flag has to be added here or DecodeMessage
// rejects it.
constexpr uint8_t kKnownFlags = 0x03;

}  // namespace

MessageCodec::MessageCodec() = default;

MessageCodec::MessageCodec(std::string_view textKey)
    : encryption_(std::in_place, textKey), keyChosen_(true) {}

void MessageCodec::SetEncryptionKey(std::string_view textKey) {
    encryption_.emplace(textKey);
    keyChosen_ = true;
}

const XteaCipher& MessageCodec::Cipher() {
    // The shipped key is read on the first coded message, so the local mode, which codes
    // none, never needs the settings.
    if (!keyChosen_) {
        // Set before loading, so missing settings are looked for once. Later calls go straight to
        // the exception until SetEncryptionKey supplies a key.
        keyChosen_ = true;
        if (std::optional<std::string> key = NetworkSettings::LoadPublicKey())
            encryption_.emplace(*key);
    }
    if (!encryption_)
        throw std::runtime_error("No encryption key: the network settings are missing");
    return *encryption_;
}

void MessageCodec::Reserve(std::vector<uint8_t>& buffer, std::size_t needed) {
    if (buffer.empty())
        buffer.resize(std::max(needed, DataBufferSize));
    else if (buffer.size() < needed)
        buffer.resize(needed);
}

std::size_t MessageCodec::EncodeMessage(data::NetBuffer& message) {
    encodedFlag_ = ControlFlag::None;
    const auto written = message.Data();
    std::vector<uint8_t> body(written.begin(), written.end());
    uint8_t flags = 0;

    const std::size_t length = body.size();
    if (EnableCompression() && length > 0 && length <= MaxCompressedBody) {
        Reserve(compressedBuffer_, length);
        const int n = LZ4_compress_default(reinterpret_cast<const char*>(body.data()),
                                           reinterpret_cast<char*>(compressedBuffer_.data()),
                                           static_cast<int>(length),
                                           static_cast<int>(compressedBuffer_.size()));
        // The 2 counts the length prefix. For a 100-byte body a block of 97 is used (99 in total),
        // while one of 98 saves nothing and the body stays plain.
        if (n > 0 && static_cast<std::size_t>(n) + 2 < length) {
            std::vector<uint8_t> compressed;
            compressed.reserve(static_cast<std::size_t>(n) + 2);
            // Low byte first, as DecodeMessage reads it: 1000 (0x03E8) is stored as E8 03.
            compressed.push_back(static_cast<uint8_t>(length));
            compressed.push_back(static_cast<uint8_t>(length >> 8));
            compressed.insert(compressed.end(), compressedBuffer_.begin(),
                              compressedBuffer_.begin() + n);
            body = std::move(compressed);
            flags |= Bits(ControlFlag::Compression);
        }
    }
    if (EnableEncryption()) {
        body = Cipher().Encrypt(body);
        flags |= Bits(ControlFlag::Encryption);
    }
    // Added after encryption, so the receiver can read it before it has decrypted anything.
    body.push_back(flags);
    encodedFlag_ = static_cast<ControlFlag>(flags);
    message = data::NetBuffer(std::move(body));
    return message.LengthBytes();
}

std::size_t MessageCodec::DecodeMessage(data::NetBuffer& message) {
    const auto received = message.Data();
    if (received.empty())
        throw MalformedMessageError("Empty message");
    const uint8_t flags = received.back();
    if ((flags & ~kKnownFlags) != 0)
        throw MalformedMessageError("Unknown message flags");
    // Recorded before the body is decoded, so it describes this message even if a later step
    // throws.
    decodedFlag_ = static_cast<ControlFlag>(flags);
    std::vector<uint8_t> body(received.begin(), received.end() - 1);

    // The message's own flags decide, not the process-wide switches, so coded messages still
    // decode with both switches off.
    if (flags & Bits(ControlFlag::Encryption))
        body = Cipher().Decrypt(body);
    if (flags & Bits(ControlFlag::Compression)) {
        if (body.size() < 2)
            throw MalformedMessageError("Compressed message without its length");
        const std::size_t length =
            static_cast<std::size_t>(body[0]) | static_cast<std::size_t>(body[1]) << 8;
        Reserve(decompressedBuffer_, length);
        // The output limit is the stated length, not the scratch buffer's size, which may be
        // larger from an earlier message.
        const int n =
            LZ4_decompress_safe(reinterpret_cast<const char*>(body.data() + 2),
                                reinterpret_cast<char*>(decompressedBuffer_.data()),
                                static_cast<int>(body.size() - 2), static_cast<int>(length));
        // A block that decodes to fewer bytes than stated is refused as well as a broken one.
        if (n < 0 || static_cast<std::size_t>(n) != length)
            throw MalformedMessageError("Decompression failed");
        body.assign(decompressedBuffer_.begin(), decompressedBuffer_.begin() + n);
    }
    message = data::NetBuffer(std::move(body));
    return message.LengthBytes();
}

}  // namespace services::net
