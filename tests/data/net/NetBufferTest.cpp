#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/OptionalString.h"
#include "core/TimeSpan.h"
#include "data/net/BufferBytes.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"
#include "data/net/SampleRecord.h"

namespace {

using data::NetBuffer;
using data::NetBufferExtension;
using data::NetBufferReadError;
using data::testing::SampleRecord;
using data::testing::Written;
using Bytes = std::vector<uint8_t>;

enum class Rank : int32_t { First = 1, Third = 3 };

// Every value kind of the push format: the bytes are worked out by hand from the layout
// (lowest bit first, low byte first, texts behind a 7-bit count), then read back.
TEST(NetBuffer, ValueKindsPackToTheirLayout) {
    struct Case {
        const char* name;
        std::function<void(NetBuffer&)> write;
        Bytes bytes;
        std::size_t bits;
        std::function<void(NetBuffer&)> readBack;
    };
    const std::string longText(300, 'a');
    const Case cases[] = {
        {"bool",
         [](NetBuffer& b) { b.WriteBoolean(true); },
         {0x01},
         1,
         [](NetBuffer& b) { EXPECT_TRUE(b.ReadBoolean()); }},
        {"bool then byte, unaligned",
         [](NetBuffer& b) {
             b.WriteBoolean(false);
             b.WriteByte(0x81);
         },
         {0x02, 0x01},
         9,
         [](NetBuffer& b) {
             EXPECT_FALSE(b.ReadBoolean());
             EXPECT_EQ(b.ReadByte(), 0x81);
         }},
        {"three bools then int16",
         [](NetBuffer& b) {
             b.WriteBoolean(true);
             b.WriteBoolean(false);
             b.WriteBoolean(true);
             b.WriteInt16(0x1234);
         },
         {0xA5, 0x91, 0x00},
         19,
         [](NetBuffer& b) {
             EXPECT_EQ(b.ReadBits(3), 0b101u);
             EXPECT_EQ(b.ReadInt16(), 0x1234);
         }},
        {"bool then text",
         [](NetBuffer& b) {
             b.WriteBoolean(true);
             b.WriteString("A");
         },
         {0x03, 0x82, 0x00},
         17,
         [](NetBuffer& b) {
             EXPECT_TRUE(b.ReadBoolean());
             EXPECT_EQ(b.ReadString(), "A");
         }},
        {"int16",
         [](NetBuffer& b) { b.WriteInt16(-2); },
         {0xFE, 0xFF},
         16,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt16(), -2); }},
        {"uint16",
         [](NetBuffer& b) { b.WriteUInt16(0xBEEF); },
         {0xEF, 0xBE},
         16,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadUInt16(), 0xBEEF); }},
        {"int32",
         [](NetBuffer& b) { b.WriteInt32(0x01020304); },
         {0x04, 0x03, 0x02, 0x01},
         32,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt32(), 0x01020304); }},
        {"negative int32",
         [](NetBuffer& b) { b.WriteInt32(-1); },
         {0xFF, 0xFF, 0xFF, 0xFF},
         32,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt32(), -1); }},
        {"uint32",
         [](NetBuffer& b) { b.WriteUInt32(0x80000001u); },
         {0x01, 0x00, 0x00, 0x80},
         32,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadUInt32(), 0x80000001u); }},
        {"int64",
         [](NetBuffer& b) { b.WriteInt64(0x0102030405060708); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         64,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadInt64(), 0x0102030405060708); }},
        {"float",
         [](NetBuffer& b) { b.WriteSingle(1.0f); },
         {0x00, 0x00, 0x80, 0x3F},
         32,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadSingle(), 1.0f); }},
        {"enumeration",
         [](NetBuffer& b) { NetBufferExtension::WriteValue(b, Rank::Third); },
         {0x03, 0x00, 0x00, 0x00},
         32,
         [](NetBuffer& b) { EXPECT_EQ(NetBufferExtension::ReadValue<Rank>(b), Rank::Third); }},
        {"time span",
         [](NetBuffer& b) { NetBufferExtension::WriteValue(b, core::TimeSpan(-1)); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         64,
         [](NetBuffer& b) { EXPECT_EQ(NetBufferExtension::ReadTimeSpan(b), core::TimeSpan(-1)); }},
        {"UTF-8 text",
         [](NetBuffer& b) { b.WriteString("\xC3\xA9"); },
         {0x02, 0xC3, 0xA9},
         24,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadString(), "\xC3\xA9"); }},
        {"absent text",
         [](NetBuffer& b) { NetBufferExtension::WriteValue(b, core::OptionalString()); },
         {0x00},
         8,
         [](NetBuffer& b) {
             EXPECT_EQ(NetBufferExtension::ReadValue<core::OptionalString>(b),
                       core::OptionalString(""));
         }},
        {"empty text",
         [](NetBuffer& b) { b.WriteString(""); },
         {0x00},
         8,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadString(), ""); }},
        {"largest variable-length integer",
         [](NetBuffer& b) { b.WriteVariableUInt32(~0u); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
         40,
         [](NetBuffer& b) { EXPECT_EQ(b.ReadVariableUInt32(), ~0u); }},
        {"the low bits of wider values",
         [](NetBuffer& b) {
             b.WriteBits(0xFD, 3);
             b.WriteBits(0x8000000000000001, 64);
         },
         {0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04},
         67,
         [](NetBuffer& b) {
             EXPECT_EQ(b.ReadBits(3), 0b101u);
             EXPECT_EQ(b.ReadBits(64), 0x8000000000000001u);
         }},
        {"raw bytes",
         [](NetBuffer& b) {
             b.WriteBytes(Bytes{0x10, 0x20});
         },
         {0x10, 0x20},
         16,
         [](NetBuffer& b) {
             EXPECT_EQ(b.ReadBytes(2), (Bytes{0x10, 0x20}));
         }},
    };
    for (const Case& c : cases) {
        NetBuffer buffer;
        c.write(buffer);
        EXPECT_EQ(Written(buffer), c.bytes) << c.name;
        EXPECT_EQ(buffer.LengthBits(), c.bits) << c.name;
        NetBuffer reader(c.bytes);
        c.readBack(reader);
        EXPECT_LT(reader.BitsRemaining(), 8u) << c.name << ": only padding is left";
    }

    NetBuffer buffer;
    buffer.WriteString(longText);
    ASSERT_EQ(buffer.LengthBytes(), 302u);
    EXPECT_EQ(buffer.Data()[0], 0xAC);  // 300 = 0b10'0101100: low group first, then 2
    EXPECT_EQ(buffer.Data()[1], 0x02);
    EXPECT_EQ(buffer.ReadString(), longText);
}

TEST(NetBuffer, TheWriterHandsItsBufferToAReaderFromTheStart) {
    NetBuffer buffer;
    buffer.WriteInt32(7);
    EXPECT_EQ(buffer.Position(), 0u);
    EXPECT_EQ(buffer.ReadInt32(), 7);
    buffer.WriteBoolean(true);  // writing appends after what was read
    EXPECT_TRUE(buffer.ReadBoolean());
    EXPECT_EQ(buffer.BitsRemaining(), 0u);
}

TEST(NetBuffer, InvalidUtf8ReadsAsReplacementCharacters) {
    NetBuffer reader(Bytes{0x02, 0xC3, 0x28});
    EXPECT_EQ(reader.ReadString(), "\xEF\xBF\xBD(");
}

// Reading past the written end, or bytes that are not the value asked for, is a
// NetBufferReadError; nothing is read from outside the buffer.
TEST(NetBuffer, ReadingPastTheEndIsAReadError) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(NetBuffer&)> read;
    };
    const Case cases[] = {
        {"boolean from nothing", {}, [](NetBuffer& b) { b.ReadBoolean(); }},
        {"byte after one bit of eight",
         {0xFF},
         [](NetBuffer& b) {
             b.ReadBoolean();
             b.ReadByte();
         }},
        {"int16 from one byte", {0x01}, [](NetBuffer& b) { b.ReadInt16(); }},
        {"int32 from three bytes", {1, 2, 3}, [](NetBuffer& b) { b.ReadInt32(); }},
        {"int64 from seven bytes", {1, 2, 3, 4, 5, 6, 7}, [](NetBuffer& b) { b.ReadInt64(); }},
        {"bits", {0xFF}, [](NetBuffer& b) { b.ReadBits(9); }},
        {"text longer than the buffer", {0x05, 'a', 'b'}, [](NetBuffer& b) { b.ReadString(); }},
        {"text count cut short", {0x80}, [](NetBuffer& b) { b.ReadString(); }},
        {"text count that never ends",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         [](NetBuffer& b) { b.ReadString(); }},
        {"huge text count", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, [](NetBuffer& b) { b.ReadString(); }},
        {"raw bytes", {1, 2, 3}, [](NetBuffer& b) { b.ReadBytes(4); }},
        {"date-time", {1, 2, 3, 4}, [](NetBuffer& b) { NetBufferExtension::ReadDateTime(b); }},
        {"collection with fewer elements than its count",
         {0x02, 0x00, 1, 0, 0, 0},
         [](NetBuffer& b) {
             std::vector<int32_t> values;
             NetBufferExtension::ReadPrimitiveCollection(b, values);
         }},
        {"BSON block shorter than its count",
         {0x0A, 0x00, 1, 2, 3},
         [](NetBuffer& b) { NetBufferExtension::ReadObject<int>(b); }},
        {"record cut inside its fields",
         {0x07, 0x01, 0x00},
         [](NetBuffer& b) { SampleRecord().Deserialize(b); }},
        {"moving past the end", {0x00}, [](NetBuffer& b) { b.SetPosition(9); }},
    };
    for (const Case& c : cases) {
        NetBuffer reader(c.bytes);
        EXPECT_THROW(c.read(reader), NetBufferReadError) << c.name;
    }
}

TEST(NetBuffer, AFailedReadLeavesThePositionWhereItBegan) {
    NetBuffer reader(Bytes{0x05, 'a', 'b'});
    EXPECT_THROW(reader.ReadString(), NetBufferReadError);
    EXPECT_EQ(reader.Position(), 0u);
    EXPECT_EQ(reader.ReadByte(), 0x05);
    EXPECT_THROW(reader.ReadInt32(), NetBufferReadError);
    EXPECT_EQ(reader.Position(), 8u);
    EXPECT_EQ(reader.ReadInt16(), 'a' | 'b' << 8);
}

TEST(NetBuffer, ReadErrorsNameWhatWasAskedAndWhere) {
    NetBuffer reader(Bytes{0x01, 0x02});
    reader.ReadByte();
    try {
        reader.ReadInt32();
        FAIL() << "no error";
    } catch (const NetBufferReadError& e) {
        EXPECT_STREQ(e.what(),
                     "Cannot read a 32-bit integer (32 bits) at bit 8: the buffer holds 16 bits");
    }
}

}  // namespace
