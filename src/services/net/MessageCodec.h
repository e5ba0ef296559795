#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/TypeName.h"
#include "data/net/NetBuffer.h"
#include "engine/fields/Enum.h"
#include "services/net/XteaCipher.h"

namespace services::net {

// Codes every message of the remote protocol: the written body (padded to a byte) is
// compressed as one LZ4 block when that makes it shorter, then encrypted, then one flag
// byte says which of the two was done. A compressed body is its 16-bit plain length and
// the block; bodies over 65,535 bytes are never compressed (the length would wrap).
// Main thread only; the scratch buffers are reused for every message.
class MessageCodec {
public:
    enum class ControlFlag : uint8_t { None = 0, Compression = 1, Encryption = 2 };

    static constexpr std::size_t DataBufferSize = 4096;
    static constexpr std::size_t MaxCompressedBody = 65535;

    // Process-wide switches of both steps (on unless changed; benchmarks turn them off).
    static bool EnableCompression() { return enableCompression_.load(); }
    static bool EnableEncryption() { return enableEncryption_.load(); }
    static void SetEnableCompression(bool on) { enableCompression_.store(on); }
    static void SetEnableEncryption(bool on) { enableEncryption_.store(on); }

    // With the shipped key (Data/Local/Network), read when the first message is coded;
    // without one, coding an encrypted message throws std::runtime_error.
    MessageCodec();
    explicit MessageCodec(std::string_view textKey);

    void SetEncryptionKey(std::string_view textKey);

    // Replaces the written message by its coded form; returns its length in bytes.
    std::size_t EncodeMessage(data::NetBuffer& message);
    // Replaces a received message by its body, read from the start; returns the body's
    // length in bytes. A message that does not decode throws MalformedMessageError.
    std::size_t DecodeMessage(data::NetBuffer& message);

    ControlFlag DecodedFlag() const { return decodedFlag_; }
    ControlFlag EncodedFlag() const { return encodedFlag_; }
    std::size_t CompressedBufferSize() const { return compressedBuffer_.size(); }
    std::size_t DecompressedBufferSize() const { return decompressedBuffer_.size(); }

private:
    // Absent buffers start at the larger of the need and DataBufferSize; shorter ones grow
    // to exactly the need; none ever shrinks.
    static void Reserve(std::vector<uint8_t>& buffer, std::size_t needed);
    const XteaCipher& Cipher();

    std::vector<uint8_t> compressedBuffer_;
    std::vector<uint8_t> decompressedBuffer_;
    std::optional<XteaCipher> encryption_;
    bool keyChosen_ = false;
    ControlFlag decodedFlag_ = ControlFlag::None;
    ControlFlag encodedFlag_ = ControlFlag::None;

    static inline std::atomic<bool> enableCompression_{true};
    static inline std::atomic<bool> enableEncryption_{true};
};

ENGINE_ENUM(MessageCodec::ControlFlag, None, Compression, Encryption)

}  // namespace services::net

CORE_TYPE_NAME(services::net::MessageCodec, "Vorrel.Kestrun.MessageCodec");
