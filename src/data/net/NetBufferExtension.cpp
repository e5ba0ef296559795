#include "data/net/NetBufferExtension.h"

#include <algorithm>
#include <cstdio>

namespace data {

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::TimeSpan;

// The packed form: ticks in bits 0-61, the kind in bits 62-63.
constexpr int64_t TicksCeiling = int64_t{1} << 62;
constexpr uint64_t TicksMask = static_cast<uint64_t>(TicksCeiling) - 1;
constexpr uint64_t UtcKindBits = uint64_t{1} << 62;
constexpr uint64_t LocalKindBit = uint64_t{1} << 63;

// The calendar's own conversions stop at its edges, so offsets near the first and last day
// are taken one day inside (no time zone changes its rules there).
int64_t ProbeTicks(int64_t ticks) {
    return std::clamp(ticks, TimeSpan::TicksPerDay, DateTime::MaxTicks - TimeSpan::TicksPerDay);
}

// Ticks the local clock is ahead of UTC at a local wall-clock time.
int64_t LocalOffsetAtWall(int64_t wallTicks) {
    const int64_t probe = ProbeTicks(wallTicks);
    return probe - DateTime(probe, DateTimeKind::Local).ToUniversalTime().Ticks();
}

// Ticks the local clock is ahead of UTC at a UTC moment.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
    const int64_t probe = ProbeTicks(utcTicks);
    return DateTime(probe, DateTimeKind::Utc).ToLocalTime().Ticks() - probe;
}

int64_t Pack(const DateTime& value) {
    switch (value.Kind()) {
        case DateTimeKind::Local: {
            int64_t utc = value.Ticks() - LocalOffsetAtWall(value.Ticks());
            if (utc < 0)
                utc += TicksCeiling;
            return static_cast<int64_t>(static_cast<uint64_t>(utc) | LocalKindBit);
        }
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(value.Ticks()) | UtcKindBits);
        case DateTimeKind::Unspecified:
            break;
    }
    return value.Ticks();
}

std::optional<DateTime> Unpack(int64_t packed) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    if ((bits & LocalKindBit) != 0) {
        // A local time before the first UTC day was stored with 2^62 added.
        if (ticks > TicksCeiling - TimeSpan::TicksPerDay)
            ticks -= TicksCeiling;
        const int64_t local = ticks + LocalOffsetAtUtc(ticks);
        if (local < 0 || local > DateTime::MaxTicks)
            return std::nullopt;
        return DateTime(local, DateTimeKind::Local);
    }
    if (ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime(ticks,
                    (bits & UtcKindBits) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace

void NetBufferExtension::Write(NetBuffer& buffer, const DateTime& value) {
    buffer.WriteInt64(Pack(value));
}

DateTime NetBufferExtension::ReadDateTime(NetBuffer& buffer) {
    const std::size_t start = buffer.Position();
    const int64_t packed = buffer.ReadInt64();
    const std::optional<DateTime> value = Unpack(packed);
    if (!value) {
        buffer.SetPosition(start);
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%016llx",
                      static_cast<unsigned long long>(static_cast<uint64_t>(packed)));
        throw NetBufferReadError("Invalid packed date-time " + std::string(hex) + " at bit " +
                                 std::to_string(start));
    }
    return *value;
}

void NetBufferExtension::Write(NetBuffer& buffer, TimeSpan value) {
    buffer.WriteInt64(value.Ticks());
}

TimeSpan NetBufferExtension::ReadTimeSpan(NetBuffer& buffer) {
    return TimeSpan(buffer.ReadInt64());
}

void NetBufferExtension::WriteBsonBlock(NetBuffer& buffer, const std::vector<uint8_t>& bson) {
    if (bson.size() > MaxObjectSize)
        throw std::invalid_argument("Object exceed max size");
    buffer.WriteUInt16(static_cast<uint16_t>(bson.size()));
    buffer.WriteBytes(bson);
}

void NetBufferExtension::CheckCount(std::size_t count) {
    if (count > MaxCount)
        throw std::invalid_argument("Count exceed max value");
}

}  // namespace data
