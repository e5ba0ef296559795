/*
 * Converts between tick counts and calendar fields, and does date arithmetic, time zone shifts and
 * ISO 8601 text on top of that. A value stores just ticks and a kind; year, month and day are
 * recomputed by DateFromTicks at each request, and DaysFromDate is the way back. Additions of a
 * time span end in AddTicks, which checks the range, while month and year steps rebuild the date.
 * Zone shifts go through the C library's local time functions and clamp at the ends of the range
 * instead of throwing.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace core {
namespace {

// Entry m - 1 holds the days before month m, and the last entry is the length of the year.
// February is thus 59 - 31 = 28 days here and 60 - 31 = 29 in the leap table.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Leap days included: 400 * 365 + 97, then 100 * 365 + 24 and 4 * 365 + 1 below.
constexpr int DaysPer400Years = 146097;
constexpr int DaysPer100Years = 36524;
constexpr int DaysPer4Years = 1461;

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;

const int* MonthTable(int year) {
    return DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
}

// Year and month are tested first because DaysInMonth throws on bad ones; the short circuit keeps
// this a plain yes or no, which ParseIso8601 relies on.
bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

// Days from 0001-01-01 to a valid date.
int64_t DaysFromDate(int year, int month, int day) {
    // Counts the full years before this one, with their leap days. For 1970-01-01, y is 1969 and
    // the sum is 718685 + 492 - 19 + 4 = 719162 days, which times TicksPerDay is UnixEpochTicks.
    const int y = year - 1;
    return int64_t{y} * 365 + y / 4 - y / 100 + y / 400 + MonthTable(year)[month - 1] + day - 1;
}

int64_t DateTicks(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) {
        throw std::out_of_range(
            "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return DaysFromDate(year, month, day) * TicksPerDay;
}

// Second 60 is rejected, so leap seconds cannot be represented.
int64_t TimeTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range(
            "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return (int64_t{hour} * 3600 + minute * 60 + second) * TicksPerSecond;
}

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;  // 0-based
};

// Peels off 400-, 100-, 4- and 1-year blocks in turn, keeping the remaining days in n. Day 146096,
// which is 0400-12-31, shows both corrections: 146096 / 36524 gives 4, cut to 3; the remaining
// 36524 days hold 24 four-year blocks and 1460 days; 1460 / 365 gives 4, cut to 3. The year is 300
// + 96 + 3 + 1 = 400 and n is 365.
CivilDate DateFromTicks(int64_t ticks) {
    int64_t n = ticks / TicksPerDay;
    const int64_t periods400 = n / DaysPer400Years;
    n -= periods400 * DaysPer400Years;
    int64_t periods100 = n / DaysPer100Years;
    if (periods100 == 4)
        periods100 = 3;  // the last day of a 400-year period
    n -= periods100 * DaysPer100Years;
    const int64_t periods4 = n / DaysPer4Years;
    n -= periods4 * DaysPer4Years;
    int64_t years = n / 365;
    if (years == 4)
        years = 3;  // the last day of a leap year
    n -= years * 365;
    CivilDate date{};
    date.year = static_cast<int>(periods400 * 400 + periods100 * 100 + periods4 * 4 + years + 1);
    date.dayOfYear = static_cast<int>(n);
    const int* table = MonthTable(date.year);
    int month = 1;
    // Stops by December at the latest, since n is below the year length in the table's last entry.
    while (n >= table[month])
        ++month;
    date.month = month;
    date.day = static_cast<int>(n - table[month - 1]) + 1;
    return date;
}

// Rounds towards minus infinity, where C++ division rounds towards zero. One tick before the epoch
// must fall in second -1, not in second 0.
int64_t FloorDivide(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Takes 128 bits so that callers can add or subtract an offset first and check the range
// afterwards without overflow.
int64_t ClampTicks(__int128 ticks) {
    if (ticks < 0)
        return 0;
    if (ticks > DateTime::MaxTicks)
        return DateTime::MaxTicks;
    return static_cast<int64_t>(ticks);
}

// The UTC seconds since the epoch of a local wall-clock value, or nullopt when the C
// library cannot place it.
std::optional<int64_t> LocalWallToUtcSeconds(const DateTime& wall) {
    std::tm fields{};
    fields.tm_year = wall.Year() - 1900;
    fields.tm_mon = wall.Month() - 1;
    fields.tm_mday = wall.Day();
    fields.tm_hour = wall.Hour();
    fields.tm_min = wall.Minute();
    fields.tm_sec = wall.Second();
    // A negative value makes mktime decide itself whether daylight saving time applies at that
    // date.
    fields.tm_isdst = -1;
    // The return value cannot signal failure alone, because -1 is also the valid second just
    // before the epoch.
    fields.tm_wday = -1;  // mktime sets it on success
    const std::time_t utc = std::mktime(&fields);
    if (fields.tm_wday == -1)
        return std::nullopt;
    return static_cast<int64_t>(utc);
}

// Seconds the local clock is ahead of UTC at a local wall-clock value.
int64_t LocalOffsetSeconds(const DateTime& wall) {
    // Reads the wall clock as if it were UTC and subtracts the real UTC time. At 1970-01-01 08:00
    // in a zone eight hours ahead this is 28800 - 0 = 28800. If mktime fails, the offset counts as
    // 0.
    const int64_t wallSeconds =
        FloorDivide(wall.Ticks() - DateTime::UnixEpochTicks, TicksPerSecond);
    const std::optional<int64_t> utc = LocalWallToUtcSeconds(wall);
    return utc ? wallSeconds - *utc : 0;
}

// Accepts exactly count ASCII digits, with no sign or space, and writes out only on success.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(DateTicks(year, month, day) + TimeTicks(hour, minute, second), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(
          DateTicks(year, month, day) + TimeTicks(hour, minute, second) +
              [millisecond] {
                  // The check sits in a lambda called on the spot because a delegating constructor
                  // has to finish its arguments before its body runs.
                  if (millisecond < 0 || millisecond > 999) {
                      throw std::out_of_range("Millisecond out of range");
                  }
                  return int64_t{millisecond} * TimeSpan::TicksPerMillisecond;
              }(),
          kind) {}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // The system clock counts from the Unix epoch, so its reading is converted to 100-nanosecond
    // ticks and then moved to the year 1 origin.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime(std::chrono::duration_cast<Ticks>(sinceEpoch).count() + UnixEpochTicks,
                    DateTimeKind::Utc);
}

DateTime DateTime::NowLocal() {
    return UtcNow().ToLocalTime();
}

// The range check also covers MonthTable and DaysInMonth, which pass their year through here. By
// the rule below 1900 is no leap year, but 2000 is.
bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw std::out_of_range("Year out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range("Month out of range");
    const int* table = MonthTable(year);
    return table[month] - table[month - 1];
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay, kind_);
}
int DateTime::Year() const {
    return DateFromTicks(ticks_).year;
}
int DateTime::Month() const {
    return DateFromTicks(ticks_).month;
}
int DateTime::Day() const {
    return DateFromTicks(ticks_).day;
}
int DateTime::DayOfYear() const {
    return DateFromTicks(ticks_).dayOfYear + 1;
}

// Day 0 gives (0 + 1) % 7 = 1, Monday. The epoch, day 719162, gives 719163 % 7 = 4, Thursday.
core::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<core::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left on each side instead of adding first, so even extreme arguments
    // cannot overflow the sum.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        throw std::out_of_range(
            "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddTicks(TimeSpan::FromMilliseconds(milliseconds).Ticks());
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(TimeSpan::FromSeconds(seconds).Ticks());
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(TimeSpan::FromMinutes(minutes).Ticks());
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(TimeSpan::FromHours(hours).Ticks());
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(TimeSpan::FromDays(days).Ticks());
}

DateTime DateTime::AddMonths(int months) const {
    // Keeps the int arithmetic below far from overflow; the resulting year is checked separately.
    if (months < -120000 || months > 120000)
        throw std::out_of_range("Months out of range");
    const CivilDate date = DateFromTicks(ticks_);
    // Months counted from January of the starting year, so it turns negative when the step reaches
    // back into an earlier year.
    const int index = date.month - 1 + months;
    int year = date.year;
    int month;
    if (index >= 0) {
        month = index % 12 + 1;
        year += index / 12;
    } else {
        // Shifted by one because C++ remainders of negative numbers are not positive. Index -1
        // gives month 12 and year - 1; index -12 gives 12 - 11 = 1, January of that same year;
        // index -13 gives December of year - 2.
        month = 12 + (index + 1) % 12;
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) {
        throw std::out_of_range(
            "The added or subtracted value results in an un-representable DateTime.");
    }
    // 2024-01-31 plus one month becomes February 29th. The clamped day is not remembered, so
    // adding a month twice can differ from adding two months once.
    const int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DaysFromDate(year, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_);
}

// The limit times 12 is exactly the limit of AddMonths. February 29th plus one year lands on
// February 28th through the clamp there.
DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw std::out_of_range("Years out of range");
    return AddMonths(years * 12);
}

DateTime operator-(DateTime t, TimeSpan span) {
    // The smallest int64 has no positive counterpart, so negating it would overflow.
    if (span.Ticks() == INT64_MIN)
        throw std::out_of_range("Span out of range");
    return t.AddTicks(-span.Ticks());
}

// Only whole seconds go to the C library to find the offset; that offset is then added to the full
// tick count, so the fraction of a second survives. If the lookup fails, the ticks stay unchanged
// and are just marked as local.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDivide(ticks_ - UnixEpochTicks, TicksPerSecond));
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return DateTime(ticks_, DateTimeKind::Local);
    return DateTime(ClampTicks(static_cast<__int128>(ticks_) +
                               static_cast<__int128>(local.tm_gmtoff) * TicksPerSecond),
                    DateTimeKind::Local);
}

// Finds the offset from the wall clock itself, so an hour that occurs twice when clocks go back is
// settled by mktime's choice.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(static_cast<__int128>(ticks_) -
                               static_cast<__int128>(LocalOffsetSeconds(*this)) * TicksPerSecond),
                    DateTimeKind::Utc);
}

std::string DateTime::ToIso8601() const {
    const CivilDate date = DateFromTicks(ticks_);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", date.year, date.month,
                  date.day, Hour(), Minute(), Second());
    std::string out = buffer;
    const int fraction = static_cast<int>(ticks_ % TicksPerSecond);
    if (fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07d", fraction);
        std::string digits = buffer;
        // Half a second is 5000000 ticks, printed as ".5000000" and cut to ".5". The loop stops
        // before the point because a nonzero fraction has a nonzero digit.
        while (digits.back() == '0')
            digits.pop_back();
        out += digits;
    }
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t offset = LocalOffsetSeconds(*this);
        // The sign is split off before dividing, so -12600 seconds becomes 210 minutes and prints
        // as "-03:30". Seconds of an offset are dropped.
        const int64_t minutes = (offset < 0 ? -offset : offset) / 60;
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+',
                      static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        out += buffer;
    }
    return out;
}

// Works from left to right and returns nullopt at the first mismatch. The date and time parts have
// fixed positions; from the fraction onwards pos marks the next unread character, and each
// successful path has to use up the whole text.
std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0;
    // The length test comes before text[4] and text[7] are read, so short input is refused without
    // reading past its end.
    if (!ReadDigits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) ||
        !IsValidDate(year, month, day)) {
        return std::nullopt;
    }
    const int64_t dateTicks = DaysFromDate(year, month, day) * TicksPerDay;
    if (text.size() == 10)
        return DateTime(dateTicks);

    int hour = 0, minute = 0, second = 0;
    // Again the length is checked first, which makes the fixed positions up to 18 valid to read.
    if (text.size() < 19 || text[10] != 'T' || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
        !ReadDigits(text, 14, 2, minute) || text[16] != ':' || !ReadDigits(text, 17, 2, second) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    int64_t ticks = dateTicks + (int64_t{hour} * 3600 + minute * 60 + second) * TicksPerSecond;
    std::size_t pos = 19;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int64_t fraction = 0;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit would be finer than one tick, so the text is refused instead of
            // rounded.
            if (++digits > 7)
                return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0)
            return std::nullopt;
        // Pads to seven digits so that the number counts ticks: ".25" reads as 25 and becomes
        // 2500000.
        for (; digits < 7; ++digits)
            fraction *= 10;
        ticks += fraction;
    }
    if (pos == text.size())
        return DateTime(ticks);
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size())
            return std::nullopt;
        return DateTime(ticks, DateTimeKind::Utc);
    }
    if (text[pos] != '+' && text[pos] != '-')
        return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    // The offset must fill the rest of the text exactly; testing that first also makes text[pos +
    // 3] valid to read.
    if (pos + 6 != text.size() || !ReadDigits(text, pos + 1, 2, offsetHours) ||
        text[pos + 3] != ':' || !ReadDigits(text, pos + 4, 2, offsetMinutes) || offsetHours > 14 ||
        offsetMinutes > 59) {
        return std::nullopt;
    }
    const int64_t offset = (int64_t{offsetHours} * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
    // A zone ahead of UTC shows a later clock, so its offset is subtracted:
    // 2024-01-01T00:30:00+08:00 is 16:30 UTC on 2023-12-31.
    const int64_t utc = text[pos] == '+' ? ticks - offset : ticks + offset;
    // Near either end of the range the shift can leave it, and the constructor would then throw
    // instead of giving nullopt.
    if (utc < 0 || utc > MaxTicks)
        return std::nullopt;
    // The offset in the text is not kept; the result shows the same moment on this machine's local
    // clock.
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace core
