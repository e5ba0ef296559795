#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/DateTime.h"
#include "core/ScopedTimeZone.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using data::NetBuffer;
using data::NetBufferExtension;
using Bytes = std::vector<uint8_t>;

// 2024-01-01 00:00:00 is 638396640000000000 ticks = 0x08DC0A5C9900C000.
constexpr int64_t NewYear2024 = 638'396'640'000'000'000;
constexpr int64_t EightHours = 8LL * 3600 * 10'000'000;

// The packed date-time: ticks in bits 0-61, kind in bits 62-63; a local time travels as
// its UTC ticks. Worked out by hand for a fixed zone eight hours ahead of UTC.
TEST(NetBufferDateTime, KindsPackIntoTheTopBits) {
    ScopedTimeZone zone("XYZ-8");
    struct Case {
        const char* name;
        DateTime value;
        Bytes bytes;
    };
    const Case cases[] = {
        {"unspecified",
         DateTime(NewYear2024, DateTimeKind::Unspecified),
         {0x00, 0xC0, 0x00, 0x99, 0x5C, 0x0A, 0xDC, 0x08}},
        {"UTC",
         DateTime(NewYear2024, DateTimeKind::Utc),
         {0x00, 0xC0, 0x00, 0x99, 0x5C, 0x0A, 0xDC, 0x48}},
        {"local 08:00 is UTC midnight",
         DateTime(NewYear2024 + EightHours, DateTimeKind::Local),
         {0x00, 0xC0, 0x00, 0x99, 0x5C, 0x0A, 0xDC, 0x88}},
        // 0 - 8 h is negative in UTC: stored as 2^62 - 8 h with the local kind.
        {"local first moment of the calendar",
         DateTime(0, DateTimeKind::Local),
         {0x00, 0xC0, 0xDC, 0xF1, 0xBC, 0xFF, 0xFF, 0xBF}},
    };
    for (const Case& c : cases) {
        NetBuffer buffer;
        NetBufferExtension::Write(buffer, c.value);
        EXPECT_EQ(Bytes(buffer.Data().begin(), buffer.Data().end()), c.bytes) << c.name;
        NetBuffer reader(c.bytes);
        const DateTime back = NetBufferExtension::ReadDateTime(reader);
        EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.name;
        EXPECT_EQ(back.Kind(), c.value.Kind()) << c.name;
    }
}

TEST(NetBufferDateTime, ALocalTimeReadsBackAsTheReadersLocalTime) {
    const Bytes utcMidnightAsLocal = {0x00, 0xC0, 0x00, 0x99, 0x5C, 0x0A, 0xDC, 0x88};
    ScopedTimeZone zone("XYZ+5");  // five hours behind UTC
    NetBuffer reader(utcMidnightAsLocal);
    const DateTime back = NetBufferExtension::ReadDateTime(reader);
    EXPECT_EQ(back, DateTime(2023, 12, 31, 19, 0, 0));
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST(NetBufferDateTime, TicksOutsideTheCalendarAreAReadError) {
    // MaxTicks + 1 with the unspecified kind.
    NetBuffer reader(Bytes{0x00, 0x40, 0x37, 0xF4, 0x75, 0x28, 0xCA, 0x2B});
    EXPECT_THROW(NetBufferExtension::ReadDateTime(reader), data::NetBufferReadError);
    EXPECT_EQ(reader.Position(), 0u);
}

}  // namespace
