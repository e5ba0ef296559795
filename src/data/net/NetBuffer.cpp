/*
 * Packs values into a byte vector bit by bit and takes them out again in the same order. The typed
 * writers turn a value into an unsigned bit pattern and hand it to AppendBits or AppendBytes,
 * which grow the storage and move the end. The readers first check that enough bits remain, then
 * let TakeBits or TakeBytes advance a separate position. Types and field boundaries are not
 * stored, so a reader must make the calls that match the writer's, in the same order.
 */
#include "data/net/NetBuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/Utils.h"

namespace data {

namespace {

// Room taken at the first write, enough for a record or a small push without regrowing.
constexpr std::size_t InitialCapacity = 64;

// A mask of the lowest bits: 3 gives 7. 64 is handled apart because shifting a 64-bit value by 64
// is undefined.
constexpr uint64_t LowBits(int count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

void CheckBitCount(int count) {
    if (count < 0 || count > 64)
        throw std::invalid_argument("A bit count must lie between 0 and 64");
}

}  // namespace

// The length is taken from the member, which is declared first and so already holds the moved
// bytes.
NetBuffer::NetBuffer(std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)), lengthBits_(bytes_.size() * 8) {}

// ---- Writing ----

void NetBuffer::Grow(std::size_t byteCount) {
    // At least doubling the capacity keeps a long run of small writes from copying the buffer each
    // time.
    if (bytes_.capacity() < byteCount)
        bytes_.reserve(std::max({byteCount, InitialCapacity, bytes_.capacity() * 2}));
    // New bytes must be zero, since AppendBits only ORs bits into them.
    bytes_.resize(byteCount, 0);
}

void NetBuffer::AppendBits(uint64_t value, int count) {
    if (count == 0)
        return;
    value &= LowBits(count);
    const std::size_t end = lengthBits_ + static_cast<std::size_t>(count);
    if (bytes_.size() * 8 < end)
        Grow((end + 7) / 8);
    std::size_t at = lengthBits_;
    int left = count;
    while (left > 0) {
        // Each pass fills what is left of one byte. Writing the 5 bits 10110 at bit 6 puts the low
        // 10 into bits 6 and 7 of the first byte, then 101 into bits 0 to 2 of the next; the
        // length becomes 11.
        const int offset = static_cast<int>(at & 7);
        const int take = std::min(8 - offset, left);
        bytes_[at >> 3] |= static_cast<uint8_t>((value & LowBits(take)) << offset);
        value >>= take;
        at += static_cast<std::size_t>(take);
        left -= take;
    }
    lengthBits_ = end;
}

void NetBuffer::AppendBytes(const uint8_t* data, std::size_t count) {
    // Off a byte boundary every source byte straddles two stored ones, so a block copy works only
    // when aligned.
    if ((lengthBits_ & 7) != 0) {
        for (std::size_t i = 0; i < count; ++i)
            AppendBits(data[i], 8);
        return;
    }
    const std::size_t at = lengthBits_ / 8;
    Grow(at + count);
    // An empty view may carry a null pointer, which memcpy must not be given even for a size of 0.
    if (count > 0)
        std::memcpy(bytes_.data() + at, data, count);
    lengthBits_ += count * 8;
}

void NetBuffer::WriteBits(uint64_t value, int count) {
    CheckBitCount(count);
    AppendBits(value, count);
}

void NetBuffer::WriteBoolean(bool value) {
    AppendBits(value ? 1 : 0, 1);
}
void NetBuffer::WriteByte(uint8_t value) {
    AppendBits(value, 8);
}
void NetBuffer::WriteSByte(int8_t value) {
    // Keeps the two's complement pattern: -1 is written as 0xFF, and ReadSByte casts it back.
    AppendBits(static_cast<uint8_t>(value), 8);
}
void NetBuffer::WriteInt16(int16_t value) {
    AppendBits(static_cast<uint16_t>(value), 16);
}
void NetBuffer::WriteUInt16(uint16_t value) {
    AppendBits(value, 16);
}
void NetBuffer::WriteInt32(int32_t value) {
    AppendBits(static_cast<uint32_t>(value), 32);
}
void NetBuffer::WriteUInt32(uint32_t value) {
    AppendBits(value, 32);
}
void NetBuffer::WriteInt64(int64_t value) {
    AppendBits(static_cast<uint64_t>(value), 64);
}
void NetBuffer::WriteUInt64(uint64_t value) {
    AppendBits(value, 64);
}
void NetBuffer::WriteSingle(float value) {
    // Copies the bit pattern rather than converting the number, so negative zero and NaN keep
    // their bits.
    AppendBits(std::bit_cast<uint32_t>(value), 32);
}
void NetBuffer::WriteDouble(double value) {
    AppendBits(std::bit_cast<uint64_t>(value), 64);
}

void NetBuffer::WriteVariableUInt32(uint32_t value) {
    // The loop body runs at least once, so 0 still takes one byte. 300 becomes 0xAC, its low seven
    // bits 0x2C with the top bit set, then 0x02.
    do {
        uint8_t group = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
        if (value != 0)
            group |= 0x80;
        AppendBits(group, 8);
    } while (value != 0);
}

void NetBuffer::WriteString(std::string_view utf8) {
    // Checked before the cast below, which would cut a longer size short, and before anything is
    // written.
    if (utf8.size() > std::numeric_limits<uint32_t>::max())
        throw std::invalid_argument("Text too long for a message buffer");
    WriteVariableUInt32(static_cast<uint32_t>(utf8.size()));
    AppendBytes(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
}

void NetBuffer::WriteBytes(std::span<const uint8_t> bytes) {
    AppendBytes(bytes.data(), bytes.size());
}

// ---- Reading ----

void NetBuffer::ThrowPastEnd(std::size_t at, std::string_view what, uint64_t bits) const {
    throw NetBufferReadError("Cannot read " + std::string(what) + " (" + std::to_string(bits) +
                             " bits) at bit " + std::to_string(at) + ": the buffer holds " +
                             std::to_string(lengthBits_) + " bits");
}

void NetBuffer::Require(std::size_t bits, std::string_view what) const {
    // The subtraction in BitsRemaining cannot wrap because the position never exceeds the length.
    if (bits > BitsRemaining())
        ThrowPastEnd(position_, what, bits);
}

uint64_t NetBuffer::TakeBits(int count) {
    uint64_t value = 0;
    int filled = 0;
    while (filled < count) {
        // Mirrors AppendBits: 5 bits at bit 6 come back as 2 from the first byte and 5 shifted
        // left by 2 from the next, giving 22, binary 10110.
        const int offset = static_cast<int>(position_ & 7);
        const int take = std::min(8 - offset, count - filled);
        const uint64_t part = (bytes_[position_ >> 3] >> offset) & LowBits(take);
        value |= part << filled;
        filled += take;
        position_ += static_cast<std::size_t>(take);
    }
    return value;
}

void NetBuffer::TakeBytes(uint8_t* out, std::size_t count) {
    if ((position_ & 7) != 0) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<uint8_t>(TakeBits(8));
        return;
    }
    if (count > 0)
        std::memcpy(out, bytes_.data() + position_ / 8, count);
    position_ += count * 8;
}

uint64_t NetBuffer::ReadBits(int count) {
    CheckBitCount(count);
    Require(static_cast<std::size_t>(count), "bits");
    return TakeBits(count);
}

bool NetBuffer::ReadBoolean() {
    Require(1, "a boolean");
    return TakeBits(1) != 0;
}
uint8_t NetBuffer::ReadByte() {
    Require(8, "a byte");
    return static_cast<uint8_t>(TakeBits(8));
}
int8_t NetBuffer::ReadSByte() {
    Require(8, "a signed byte");
    return static_cast<int8_t>(static_cast<uint8_t>(TakeBits(8)));
}
int16_t NetBuffer::ReadInt16() {
    Require(16, "a 16-bit integer");
    return static_cast<int16_t>(static_cast<uint16_t>(TakeBits(16)));
}
uint16_t NetBuffer::ReadUInt16() {
    Require(16, "an unsigned 16-bit integer");
    return static_cast<uint16_t>(TakeBits(16));
}
int32_t NetBuffer::ReadInt32() {
    Require(32, "a 32-bit integer");
    return static_cast<int32_t>(static_cast<uint32_t>(TakeBits(32)));
}
uint32_t NetBuffer::ReadUInt32() {
    Require(32, "an unsigned 32-bit integer");
    return static_cast<uint32_t>(TakeBits(32));
}
int64_t NetBuffer::ReadInt64() {
    Require(64, "a 64-bit integer");
    return static_cast<int64_t>(TakeBits(64));
}
uint64_t NetBuffer::ReadUInt64() {
    Require(64, "an unsigned 64-bit integer");
    return TakeBits(64);
}
float NetBuffer::ReadSingle() {
    Require(32, "a float");
    return std::bit_cast<float>(static_cast<uint32_t>(TakeBits(32)));
}
double NetBuffer::ReadDouble() {
    Require(64, "a double");
    return std::bit_cast<double>(TakeBits(64));
}

uint32_t NetBuffer::ReadVariableUInt32() {
    const std::size_t start = position_;
    uint32_t value = 0;
    for (int group = 0; group < 5; ++group) {
        // Checked per byte because the size is unknown until a byte without the top bit appears.
        // Bytes already taken are given back by restoring the start.
        if (BitsRemaining() < 8) {
            position_ = start;
            ThrowPastEnd(start, "a variable-length integer", static_cast<uint64_t>(group + 1) * 8);
        }
        const uint8_t byte = static_cast<uint8_t>(TakeBits(8));
        // The first group is the lowest, so 0xAC, 0x02 gives 44 + (2 << 7) = 300.
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0)
            return value;
    }
    position_ = start;
    throw NetBufferReadError("Bad 7-bit encoded integer at bit " + std::to_string(start));
}

std::string NetBuffer::ReadString() {
    const std::size_t start = position_;
    const uint32_t count = ReadVariableUInt32();
    if (count == 0)
        return {};
    // Compared in 64 bits so the product cannot overflow, and before allocating, so a false count
    // cannot claim up to 4 GB.
    if (static_cast<uint64_t>(count) * 8 > BitsRemaining()) {
        // Includes the count's own bytes, as the error is reported from the start: a text of 200
        // bytes has a two-byte count and needs 1616 bits.
        const uint64_t bits = static_cast<uint64_t>(count) * 8 + (position_ - start);
        position_ = start;
        ThrowPastEnd(start, "a text of " + std::to_string(count) + " bytes", bits);
    }
    std::vector<uint8_t> bytes(count);
    TakeBytes(bytes.data(), count);
    return core::Utils::ToString(bytes);
}

std::vector<uint8_t> NetBuffer::ReadBytes(std::size_t count) {
    // Dividing the remainder avoids overflow in the test when the count is huge.
    if (count > BitsRemaining() / 8)
        ThrowPastEnd(position_, std::to_string(count) + " raw bytes",
                     static_cast<uint64_t>(count) * 8);
    std::vector<uint8_t> bytes(count);
    TakeBytes(bytes.data(), count);
    return bytes;
}

void NetBuffer::SetPosition(std::size_t bit) {
    // The end itself is allowed and leaves nothing to read. Going further would make BitsRemaining
    // wrap to a huge number and defeat the checks of the readers.
    if (bit > lengthBits_) {
        throw NetBufferReadError("Cannot move to bit " + std::to_string(bit) +
                                 ": the buffer holds " + std::to_string(lengthBits_) + " bits");
    }
    position_ = bit;
}

}  // namespace data
