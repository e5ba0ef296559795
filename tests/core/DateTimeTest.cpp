#include <gtest/gtest.h>

#include <stdexcept>

#include "ScopedTimeZone.h"
#include "core/DateTime.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::DayOfWeek;
using core::TimeSpan;

constexpr auto Utc = DateTimeKind::Utc;
constexpr auto Local = DateTimeKind::Local;

TEST(DateTime, TicksOfKnownDates) {
    struct Case {
        DateTime date;
        int64_t ticks;
    };
    const Case cases[] = {
        {DateTime(1, 1, 1), 0},
        {DateTime(1, 1, 2), TimeSpan::TicksPerDay},
        {DateTime(1, 3, 1), 59 * TimeSpan::TicksPerDay},
        {DateTime(1970, 1, 1), 621'355'968'000'000'000},
        {DateTime(2000, 1, 1), 630'822'816'000'000'000},
        {DateTime(2024, 1, 1), 638'396'640'000'000'000},
        {DateTime(2024, 1, 1, 6, 30, 15, 250),
         638'396'640'000'000'000 + (6 * 3600 + 30 * 60 + 15) * TimeSpan::TicksPerSecond +
             250 * TimeSpan::TicksPerMillisecond},
        {DateTime(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxTicks - 9999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.ticks;
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), 3'155'378'975'999'999'999);
}

TEST(DateTime, CalendarFieldsMatchTheTicksEverywhere) {
    // Walk the whole calendar in steps that land on every month and day position.
    for (int64_t day = 0; day < DateTime::MaxTicks / TimeSpan::TicksPerDay; day += 37) {
        const DateTime t(day * TimeSpan::TicksPerDay + 5 * TimeSpan::TicksPerHour);
        ASSERT_EQ(DateTime(t.Year(), t.Month(), t.Day(), 5, 0, 0).Ticks(), t.Ticks()) << day;
    }
    const DateTime t(2024, 2, 29, 13, 45, 30, 250, Utc);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(t.Date().Kind(), Utc);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 1, 7).DayOfWeek(), DayOfWeek::Sunday);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
}

TEST(DateTime, InvalidFieldsThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 0, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, AddMonthsClampsToTheEndOfTheMonth) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 31, 6, 0, 0), 1, DateTime(2024, 2, 29, 6, 0, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2024, 1, 15), 0, DateTime(2024, 1, 15)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.start.AddMonths(c.months), c.expected) << c.expected.ToIso8601();
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, Local).AddMonths(1).Kind(), Local);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1).AddYears(-1), std::out_of_range);
}

TEST(DateTime, AddingTimeAndDifferences) {
    const DateTime t(2024, 1, 1);
    EXPECT_EQ(t.AddHours(1.5), DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_EQ(t.AddDays(-1), DateTime(2023, 12, 31));
    EXPECT_EQ(t.AddMinutes(90), DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_EQ(t.AddSeconds(0.0000001).Ticks(), t.Ticks() + 1);
    EXPECT_EQ(t.AddMilliseconds(250).Millisecond(), 250);
    EXPECT_EQ(t + TimeSpan(0, 0, 61), DateTime(2024, 1, 1, 0, 1, 1));
    EXPECT_EQ(t - TimeSpan(1, 0, 0), DateTime(2023, 12, 31, 23, 0, 0));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 28) - DateTime(2024, 3, 1), TimeSpan(-2, 0, 0, 0));
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddDays(-1), std::out_of_range);
}

TEST(DateTime, ComparisonIgnoresTheKind) {
    EXPECT_EQ(DateTime(2024, 1, 1, Utc), DateTime(2024, 1, 1, Local));
    EXPECT_LT(DateTime(2024, 1, 1, Local), DateTime(2024, 1, 2, Utc));
    EXPECT_GT(DateTime::MaxValue, DateTime::MinValue);
}

void ExpectIsoRoundTrip(const DateTime& t, const char* text) {
    EXPECT_EQ(t.ToIso8601(), text);
    const std::optional<DateTime> parsed = DateTime::ParseIso8601(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(parsed->Ticks(), t.Ticks()) << text;
    EXPECT_EQ(parsed->Kind(), t.Kind()) << text;
}

TEST(DateTime, IsoTextRoundTripsWithEachKind) {
    const ScopedTimeZone zone("CST-8");  // UTC+8 all year
    ExpectIsoRoundTrip(DateTime(2024, 1, 31, 6, 0, 0), "2024-01-31T06:00:00");
    ExpectIsoRoundTrip(DateTime(2024, 1, 31, 6, 0, 0, Utc), "2024-01-31T06:00:00Z");
    ExpectIsoRoundTrip(DateTime(2024, 1, 31, 6, 0, 0, Local), "2024-01-31T06:00:00+08:00");
    ExpectIsoRoundTrip(DateTime(2024, 1, 31, 6, 0, 0, Utc).AddTicks(1'234'500),
                       "2024-01-31T06:00:00.12345Z");
    ExpectIsoRoundTrip(DateTime(1, 1, 1).AddTicks(1), "0001-01-01T00:00:00.0000001");
    ExpectIsoRoundTrip(DateTime::MaxValue, "9999-12-31T23:59:59.9999999");

    const std::optional<DateTime> dateOnly = DateTime::ParseIso8601("2024-03-05");
    ASSERT_TRUE(dateOnly.has_value());
    EXPECT_EQ(*dateOnly, DateTime(2024, 3, 5));
    EXPECT_EQ(dateOnly->Kind(), DateTimeKind::Unspecified);

    // An offset is converted to the local time of that moment.
    const std::optional<DateTime> shifted = DateTime::ParseIso8601("2024-01-31T00:00:00-02:00");
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(*shifted, DateTime(2024, 1, 31, 10, 0, 0));
    EXPECT_EQ(shifted->Kind(), Local);
}

TEST(DateTime, BadIsoTextIsRejected) {
    const char* bad[] = {"",
                         "2024",
                         "abcd-ef-gh",
                         "0000-01-01",
                         "2024-02-30",
                         "2024-1-01",
                         "2024-01-01T",
                         "2024-01-01 10:00:00",
                         "2024-01-01T25:00:00",
                         "2024-01-01T10:00",
                         "2024-01-01T10:00:60",
                         "2024-01-01T10:00:00.",
                         "2024-01-01T10:00:00.12345678",
                         "2024-01-01T10:00:00+0800",
                         "2024-01-01T10:00:00+15:00",
                         "2024-01-01T10:00:00Zx",
                         "2024-01-01T10:00:00z",
                         "0001-01-01T00:00:00+01:00"};
    for (const char* text : bad)
        EXPECT_EQ(DateTime::ParseIso8601(text), std::nullopt) << text;
}

TEST(DateTime, LocalConversionsFollowTheZoneRules) {
    const ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");  // UTC-5, UTC-4 in summer
    const DateTime summer(2024, 7, 1, 12, 0, 0, Local);
    const DateTime winter(2024, 1, 15, 12, 0, 0, Local);
    EXPECT_EQ(summer.ToIso8601(), "2024-07-01T12:00:00-04:00");
    EXPECT_EQ(winter.ToIso8601(), "2024-01-15T12:00:00-05:00");
    EXPECT_EQ(summer.ToUniversalTime(), DateTime(2024, 7, 1, 16, 0, 0));
    EXPECT_EQ(summer.ToUniversalTime().Kind(), Utc);
    EXPECT_EQ(DateTime(2024, 1, 15, 17, 0, 0, Utc).ToLocalTime(), winter);
    EXPECT_EQ(DateTime(2024, 1, 15, 17, 0, 0, Utc).ToLocalTime().Kind(), Local);
    // Unspecified counts as UTC when going local and as local when going to UTC.
    EXPECT_EQ(DateTime(2024, 1, 15, 17, 0, 0).ToLocalTime(), winter);
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToUniversalTime(), DateTime(2024, 1, 15, 17, 0, 0));
    EXPECT_EQ(summer.ToLocalTime().Ticks(), summer.Ticks());
    // Conversions clamp at the ends of the calendar.
    EXPECT_EQ(DateTime(1, 1, 1, Utc).ToLocalTime(), DateTime::MinValue);

    const ScopedTimeZone india("IST-5:30");
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, Local).ToIso8601(), "2024-01-15T12:00:00+05:30");
}

TEST(DateTime, ClockReadsNow) {
    const DateTime before = DateTime::UtcNow();
    const DateTime local = DateTime::NowLocal();
    EXPECT_EQ(before.Kind(), Utc);
    EXPECT_EQ(local.Kind(), Local);
    EXPECT_GT(before.Year(), 2000);
    EXPECT_LE(before, DateTime::UtcNow());
}

}  // namespace
