/*
 * Tests a signed duration counted in ticks of 100 ns: its components, totals, arithmetic, text
 * form and parsing. The component table is used in both directions, since each text must also
 * parse back to the same span. Failures are part of what is tested, including which exception type
 * each kind of bad input raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/TimeSpan.h"

namespace {

using core::TimeSpan;

TEST(TimeSpan, ComponentsAndText) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
        const char* text;
    };
    // 3725 seconds split into 1 h, 2 min and 5 s. In a negative span each non-zero component is
    // negative, so -65 s gives -1 and -5, while the text has a single leading minus. Days and the
    // seven-digit fraction are printed when they are not zero.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, "1.02:03:04.0050000"},
        {TimeSpan(0, 0, 3725), 0, 1, 2, 5, 0, "01:02:05"},
        {TimeSpan(0, 0, 90000), 1, 1, 0, 0, 0, "1.01:00:00"},
        {TimeSpan(0, 0, -65), 0, 0, -1, -5, 0, "-00:01:05"},
        {TimeSpan(-2, -3, 0, 0, 0), -2, -3, 0, 0, 0, "-2.03:00:00"},
        {TimeSpan::FromMilliseconds(1.5), 0, 0, 0, 0, 1, "00:00:00.0015000"},
        {TimeSpan::FromTicks(1), 0, 0, 0, 0, 0, "00:00:00.0000001"},
        {TimeSpan::Zero, 0, 0, 0, 0, 0, "00:00:00"},
        {TimeSpan::MaxValue, 10675199, 2, 48, 5, 477, "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue, -10675199, -2, -48, -5, -477, "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days) << c.text;
        EXPECT_EQ(c.span.Hours(), c.hours) << c.text;
        EXPECT_EQ(c.span.Minutes(), c.minutes) << c.text;
        EXPECT_EQ(c.span.Seconds(), c.seconds) << c.text;
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds) << c.text;
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(TimeSpan::TryParse(c.text), c.span) << c.text;
    }
}

TEST(TimeSpan, FromUnitsAndTotals) {
    EXPECT_EQ(TimeSpan::FromDays(0.5), TimeSpan(12, 0, 0));
    EXPECT_EQ(TimeSpan::FromHours(1.5), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(-2), TimeSpan(0, -2, 0));
    // One second is ten million ticks. 0.3 has no exact binary form, yet the result must be the
    // exact tick count.
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000);
    EXPECT_EQ(TimeSpan(1, 30, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(1, 30, 0).TotalMinutes(), 90);
    EXPECT_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_EQ(TimeSpan(0, 0, 2).TotalMilliseconds(), 2000);
    EXPECT_EQ(TimeSpan(0, 0, -3).TotalSeconds(), -3);
    // Three failures have three types: NaN is an invalid argument, a value too large to convert
    // overflows, and oversized constructor components are out of range.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpan, ArithmeticAndOrder) {
    const TimeSpan a(0, 0, 90);
    const TimeSpan b(0, 0, 30);
    EXPECT_EQ(a + b, TimeSpan(0, 2, 0));
    EXPECT_EQ(b - a, TimeSpan(0, -1, 0));
    EXPECT_EQ((b - a).Duration(), TimeSpan(0, 1, 0));
    EXPECT_EQ(-a, TimeSpan(0, 0, -90));
    EXPECT_LT(b - a, TimeSpan::Zero);
    EXPECT_GT(a, b);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan::FromTicks(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan::FromTicks(1), std::overflow_error);
    // The lowest value is one tick further from zero than the highest, so it has no positive
    // counterpart and cannot be negated.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
}

// A bare number means days, so " 3 " is three days, while two parts joined by a colon are hours
// and minutes. A dot before the hours separates days from them.
TEST(TimeSpan, ParsesTheConstantForm) {
    EXPECT_EQ(TimeSpan::Parse("12:30"), TimeSpan(12, 30, 0));
    EXPECT_EQ(TimeSpan::Parse(" 3 "), TimeSpan(3, 0, 0, 0, 0));
    EXPECT_EQ(TimeSpan::Parse("1.02:03"), TimeSpan(1, 2, 3, 0, 0));
    EXPECT_EQ(TimeSpan::Parse("0:00:01.5"), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeSpan::Parse("-0:00:01"), TimeSpan(0, 0, -1));
    // Components are not carried over: "24:00:00" and "1:60" are rejected, not turned into a day
    // or two hours. Eight fraction digits are finer than a tick, and 10675200 days is one more
    // than the largest span holds.
    const char* bad[] = {"",        "-",      "abc",   "24:00:00",          "1:60",
                         "1:00:60", "1:",     "1.2.3", "00:00:00.12345678", "00:00:00.",
                         "1:2:3:4", "100:00", "1 day", "10675200.00:00:00"};
    // Both entry points must agree on each text. Parse reports even the too-large day count as an
    // invalid argument, not as an overflow.
    for (const char* text : bad) {
        EXPECT_EQ(TimeSpan::TryParse(text), std::nullopt) << text;
        EXPECT_THROW(TimeSpan::Parse(text), std::invalid_argument) << text;
    }
}

}  // namespace
