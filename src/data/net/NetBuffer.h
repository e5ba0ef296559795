#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/net/NetBufferReadError.h"

namespace data {

// A bit-packed message buffer. Values are appended one after another at bit granularity,
// without alignment, lowest bit first; integers go low byte first. Writing always appends
// at the end; reading has its own position, which starts at the first bit, so the buffer a
// writer filled can be handed to a reader as it is.
//
// Texts are their UTF-8 byte count as a 7-bit variable-length integer (lowest group first,
// the top bit of each byte set when another byte follows), then the bytes; an empty text is
// the single count byte 0.
//
// A read that would pass the written end throws NetBufferReadError and leaves the read
// position unchanged; nothing is ever read from outside the written bits.
class NetBuffer {
public:
    NetBuffer() = default;
    // A buffer holding these bytes (8 bits each), read from the start.
    explicit NetBuffer(std::vector<uint8_t> bytes);
    explicit NetBuffer(std::span<const uint8_t> bytes)
        : NetBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end())) {}

    // ---- Writing (appends at the end) ----

    void WriteBoolean(bool value);
    void WriteByte(uint8_t value);
    void WriteSByte(int8_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUInt64(uint64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    // The byte count as a variable-length integer, then the bytes as they are.
    void WriteString(std::string_view utf8);
    // The bytes as they are, no count.
    void WriteBytes(std::span<const uint8_t> bytes);
    // 7 bits per byte, lowest group first; 1 to 5 bytes.
    void WriteVariableUInt32(uint32_t value);
    // The low `count` bits of the value (0 to 64).
    void WriteBits(uint64_t value, int count);

    // ---- Reading (from the read position) ----

    bool ReadBoolean();
    uint8_t ReadByte();
    int8_t ReadSByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    // Invalid UTF-8 sequences read back as U+FFFD.
    std::string ReadString();
    std::vector<uint8_t> ReadBytes(std::size_t count);
    // More than five bytes, or a fifth byte that asks for a sixth, is a NetBufferReadError.
    uint32_t ReadVariableUInt32();
    // `count` bits (0 to 64) as the low bits of the result.
    uint64_t ReadBits(int count);

    // ---- State ----

    // Bits written so far.
    std::size_t LengthBits() const { return lengthBits_; }
    // Bytes that hold the written bits (the last one padded with zero bits).
    std::size_t LengthBytes() const { return (lengthBits_ + 7) / 8; }
    // The next bit to read.
    std::size_t Position() const { return position_; }
    // Moves the read position; beyond LengthBits() throws NetBufferReadError.
    void SetPosition(std::size_t bit);
    std::size_t BitsRemaining() const { return lengthBits_ - position_; }
    // The written bytes; unwritten bits of the last byte are 0.
    std::span<const uint8_t> Data() const { return {bytes_.data(), LengthBytes()}; }

private:
    [[noreturn]] void ThrowPastEnd(std::size_t at, std::string_view what, uint64_t bits) const;
    void Require(std::size_t bits, std::string_view what) const;
    void Grow(std::size_t byteCount);
    void AppendBits(uint64_t value, int count);
    void AppendBytes(const uint8_t* data, std::size_t count);
    // Callers check the length first.
    uint64_t TakeBits(int count);
    void TakeBytes(uint8_t* out, std::size_t count);

    std::vector<uint8_t> bytes_;
    std::size_t lengthBits_ = 0;
    std::size_t position_ = 0;
};

}  // namespace data
