#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/TimeSpan.h"

namespace core {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time: 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, read as a wall clock, plus a kind that says whose wall
// clock it is. Comparisons and differences use the ticks only and ignore the kind.
// Values outside 0001-01-01 .. 9999-12-31 23:59:59.9999999 throw std::out_of_range.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00, the Unix epoch.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {
        if (ticks < 0 || ticks > MaxTicks)
            throw std::out_of_range("Ticks out of range");
    }
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime NowLocal();
    static DateTime UtcNow();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    // Midnight of the same date, same kind.
    DateTime Date() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    core::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1 for January 1st
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Fractional amounts are rounded to the nearest tick.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months: the day is clamped to the last day of the target month
    // (January 31st plus one month is February 28th or 29th); the time of day is kept.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Takes the value as UTC (an unspecified kind counts as UTC) and gives the local wall
    // clock of that moment; a local value is returned as it is.
    DateTime ToLocalTime() const;
    // Takes the value as local wall-clock time (an unspecified kind counts as local) and
    // gives the UTC moment; a UTC value is returned as it is.
    DateTime ToUniversalTime() const;

    // "2024-01-31T06:00:00", then ".fffffff" without its trailing zeros when there is a
    // fraction of a second, then "Z" for UTC or the local offset ("+08:00") for local.
    std::string ToIso8601() const;
    // Reads "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM:SS[.f..f][Z|+hh:mm|-hh:mm]" with one to
    // seven fraction digits. "Z" gives a UTC value, an offset gives the local time of that
    // moment, neither an unspecified value. nullopt for anything else or an invalid date.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend DateTime operator+(DateTime t, TimeSpan span) { return t.AddTicks(span.Ticks()); }
    friend DateTime operator-(DateTime t, TimeSpan span);
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
        return a.ticks_ == b.ticks_;
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

    static const DateTime MinValue;
    static const DateTime MaxValue;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks};

}  // namespace core
