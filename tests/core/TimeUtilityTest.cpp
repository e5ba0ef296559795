/*
 * Checks date comparison, rounding and duration texts against fixed expected values. The clock and
 * the length of a day are static state shared by all callers of TimeUtility, so the fixture
 * restores both after each test. Tests that depend on the current time install a fixed clock first
 * and then call the method.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TimeUtility.h"

namespace {

using core::DateTime;
using core::DateTimeKind;
using core::DayOfWeek;
using core::TimeSpan;
using core::TimeUtility;

class TimeUtilityTest : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so a fixed clock or a shortened day can't
    // leak into the next test.
    void TearDown() override {
        TimeUtility::ResetClock();
        TimeUtility::ResetOneDay();
    }
    static void FixClock(DateTime now) {
        TimeUtility::SetClockForTests([now] { return now; });
    }
};

TEST_F(TimeUtilityTest, DayBuckets) {
    const DateTime lastSecond(2024, 1, 31, 23, 59, 59);
    const DateTime nextMidnight(2024, 2, 1, 0, 0, 0);
    struct Case {
        DateTime a, b;
        bool sameDay, nextDay;
    };
    // IsNextDay depends on argument order: b must fall on the date right after a, so going from
    // the 31st back to the 30th is neither the same day nor the next. TicksPerDay - 1 reaches the
    // last tick of the day that starts at midnight.
    const Case cases[] = {
        {lastSecond, nextMidnight, false, true},
        {lastSecond, lastSecond.AddDays(2), false, false},
        {DateTime(2024, 1, 31, 15, 0, 0), DateTime(2024, 1, 31, 9, 0, 0), true, false},
        {DateTime(2024, 1, 31, 9, 0, 0), DateTime(2024, 1, 30, 23, 0, 0), false, false},
        {nextMidnight, nextMidnight.AddTicks(TimeSpan::TicksPerDay - 1), true, false},
        {nextMidnight, nextMidnight.AddDays(1), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtility::IsSameDay(c.a, c.b), c.sameDay) << c.b.ToIso8601();
        EXPECT_EQ(TimeUtility::IsNextDay(c.a, c.b), c.nextDay) << c.b.ToIso8601();
    }
}

TEST_F(TimeUtilityTest, DaysSpanCountsCalendarDates) {
    struct Case {
        DateTime a, b;
        int daysSpan;
        bool sameDate;
    };
    // The sign follows b minus a, on dates alone: from 3 February 01:00 back to 31 January 23:00
    // is 50 hours, yet counts as -3. The last row gives 366 because 2024 has a 29 February.
    const Case cases[] = {
        // Two hours apart, but on consecutive dates.
        {DateTime(2024, 1, 31, 23, 0, 0), DateTime(2024, 2, 1, 1, 0, 0), 1, false},
        {DateTime(2024, 1, 31, 1, 0, 0), DateTime(2024, 1, 31, 23, 0, 0), 0, true},
        {DateTime(2024, 1, 31, 23, 0, 0), DateTime(2024, 1, 31, 1, 0, 0), 0, true},
        {DateTime(2024, 2, 3, 1, 0, 0), DateTime(2024, 1, 31, 23, 0, 0), -3, false},
        {DateTime(2023, 12, 31, 12, 0, 0), DateTime(2024, 12, 31, 12, 0, 0), 366, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtility::DaysSpan(c.a, c.b), c.daysSpan) << c.b.ToIso8601();
        EXPECT_EQ(TimeUtility::IsSameDayTimeSpan(c.a, c.b), c.sameDate) << c.b.ToIso8601();
    }
}

TEST_F(TimeUtilityTest, GachaBoxesRefreshAtSixInTheMorning) {
    const DateTime expected(2024, 1, 31, 6, 0, 0, DateTimeKind::Local);
    // One hour before six and one well after it: a refresh that has already passed is still
    // reported for today, not moved to tomorrow.
    for (int hour : {5, 23}) {
        FixClock(DateTime(2024, 1, 31, hour, 0, 0, DateTimeKind::Local));
        const DateTime refresh = TimeUtility::FreshGachBoxDateTime();
        EXPECT_EQ(refresh, expected) << hour;
        EXPECT_EQ(refresh.Kind(), DateTimeKind::Local);
    }
}

TEST_F(TimeUtilityTest, ClockTexts) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // 3725 s is 1 h 2 min 5 s, and the minute-second form drops the hour. Negative input is signed
    // per part: -65 splits into -1 and -5, while -5 has zero minutes and shows its sign on the
    // seconds only. The hour forms drop whole days, so 90061 s reads as 1 h 1 min 1 s.
    // Seconds2HourMinuteFormat3 omits zero parts and doesn't pad the hour.
    const Case cases[] = {
        {TimeUtility::Seconds2MinuteSecondFormat(65), "01:05"},
        {TimeUtility::Seconds2MinuteSecondFormat(3725), "02:05"},
        {TimeUtility::Seconds2MinuteSecondFormat(0), "00:00"},
        {TimeUtility::Seconds2MinuteSecondFormat(-65), "-01:-05"},
        {TimeUtility::Seconds2MinuteSecondFormat(-5), "00:-05"},
        {TimeUtility::Seconds2HourMinuteFormat(3725), "01小时02分钟05秒"},
        {TimeUtility::Seconds2HourMinuteFormat(90061), "01小时01分钟01秒"},
        {TimeUtility::Seconds2HourMinuteFormat2(3725), "01:02:05"},
        {TimeUtility::Seconds2HourMinuteFormat2(90061), "01:01:01"},
        {TimeUtility::Seconds2HourMinuteFormat3(3600), "1小时"},
        {TimeUtility::Seconds2HourMinuteFormat3(0), ""},
        {TimeUtility::Seconds2HourMinuteFormat3(3661), "1小时01分钟01秒"},
        {TimeUtility::Seconds2HourMinuteFormat3(61), "01分钟01秒"},
        {TimeUtility::Seconds2HourMinuteFormat3(36005), "10小时05秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(TimeUtilityTest, CeilingsAndTruncation) {
    const DateTime midnight(2024, 1, 31, DateTimeKind::Local);
    EXPECT_EQ(TimeUtility::CeilToMidNight(midnight), midnight);
    // Equality ignores the kind (the Local midnight equalled this result above), so the kind needs
    // its own check.
    EXPECT_EQ(TimeUtility::CeilToMidNight(midnight).Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(TimeUtility::CeilToMidNight(midnight.AddTicks(1)), DateTime(2024, 2, 1));

    const DateTime wednesday(2024, 1, 31, 10, 0, 0);
    // 31 January 2024 is a Wednesday. At 10:00 its midnight has passed, so asking for Wednesday
    // lands a week later; exactly at midnight the same date comes back.
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(wednesday, DayOfWeek::Thursday), DateTime(2024, 2, 1));
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(wednesday, DayOfWeek::Monday), DateTime(2024, 2, 5));
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(wednesday, DayOfWeek::Wednesday), DateTime(2024, 2, 7));
    EXPECT_EQ(TimeUtility::CeilToDayOfWeek(midnight, DayOfWeek::Wednesday), midnight);

    const DateTime precise = DateTime(2024, 1, 31, 10, 0, 5, 678, DateTimeKind::Utc).AddTicks(9);
    const DateTime truncated = TimeUtility::TruncateMillisecond(precise);
    EXPECT_EQ(truncated, DateTime(2024, 1, 31, 10, 0, 5));
    EXPECT_EQ(truncated.Kind(), DateTimeKind::Utc);

    EXPECT_EQ(TimeUtility::BattleGachaBoxInitDate(), DateTime(1970, 1, 1));
    EXPECT_EQ(TimeUtility::BattleGachaBoxInitDate().Kind(), DateTimeKind::Unspecified);
}

TEST_F(TimeUtilityTest, TheClockCanBeSetForTests) {
    const DateTime fixed(2024, 5, 6, 7, 8, 9, DateTimeKind::Local);
    FixClock(fixed);
    EXPECT_EQ(TimeUtility::Now(), fixed);
    FixClock(DateTime(1970, 1, 2, 0, 0, 1, DateTimeKind::Utc));
    EXPECT_EQ(TimeUtility::UnixNow(), 86401);
    TimeUtility::ResetClock();
    EXPECT_EQ(TimeUtility::Now().Kind(), DateTimeKind::Local);
    EXPECT_GT(TimeUtility::Now().Year(), 2000);
}

TEST_F(TimeUtilityTest, OneDayCanBeChangedAndReset) {
    EXPECT_EQ(TimeUtility::OneDay().Ticks(), 864'000'000'000);
    const DateTime morning(2024, 1, 31, 11, 0, 0);
    const DateTime afternoon(2024, 1, 31, 13, 0, 0);
    // With 12-hour buckets, 11:00 lies in the one from 00:00 and 13:00 in the one from 12:00, so
    // they become neighbours and the ceiling of 11:00 is noon.
    TimeUtility::SetOneDay(TimeSpan(12, 0, 0));
    EXPECT_FALSE(TimeUtility::IsSameDay(morning, afternoon));
    EXPECT_TRUE(TimeUtility::IsNextDay(morning, afternoon));
    EXPECT_EQ(TimeUtility::CeilToMidNight(morning), DateTime(2024, 1, 31, 12, 0, 0));
    TimeUtility::ResetOneDay();
    EXPECT_TRUE(TimeUtility::IsSameDay(morning, afternoon));
    EXPECT_THROW(TimeUtility::SetOneDay(TimeSpan::Zero), std::invalid_argument);
}

}  // namespace
