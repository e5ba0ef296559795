/*
 * Fixes the behaviour of core::Decimal mostly through text: values are parsed from strings and
 * checked by printing them, because == ignores trailing zeros and would miss a changed scale. The
 * cases run from parsing and its rejections, through rounding, arithmetic and comparison, to
 * doubles and format strings. Two rounding rules are in play: parsing and multiplying send an
 * exact half to the even digit, while format strings send it away from zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/Decimal.h"

namespace {

using core::Decimal;

}  // namespace

namespace core {
// Readable failure messages.
void PrintTo(const Decimal& value, std::ostream* out) {
    *out << value.ToString();
}
}  // namespace core

namespace {

// Throws on malformed text, so a mistyped literal ends the test instead of giving it a wrong
// value.
Decimal D(std::string_view text) {
    return Decimal::Parse(text);
}

TEST(Decimal, TextRoundTripsKeepTheScale) {
    const char* texts[] = {"0",
                           "0.10",
                           "-3.5",
                           "100",
                           "1.50",
                           "0.0000000000000000000000000001",
                           "-0.5",
                           "12345678901234567890.123456789",
                           "79228162514264337593543950335",
                           "-79228162514264337593543950335"};
    for (const char* text : texts) {
        EXPECT_EQ(D(text).ToString(), text);
        EXPECT_EQ(Decimal::TryParse(text), D(text));
    }
    EXPECT_EQ(D(" +12.50 ").ToString(), "12.50");
    EXPECT_EQ(D("007").ToString(), "7");
    EXPECT_EQ(D(".5").ToString(), "0.5");
    // A negative zero drops its sign but keeps its two places.
    EXPECT_EQ(D("-0.00").ToString(), "0.00");
    EXPECT_EQ(Decimal::MaxValue.ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal(int64_t{-42}).ToString(), "-42");
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(UINT64_MAX).ToString(), "18446744073709551615");
}

TEST(Decimal, BadTextIsRejected) {
    const char* bad[] = {"",     " ",
                         "abc",  "1.2.3",
                         "1e5",  "--1",
                         ".",    "1,000",
                         "+",    "1 2",
                         "0x10", "12a",
                         "- 1",  "79228162514264337593543950336"};  // one above the maximum
    for (const char* text : bad) {
        EXPECT_EQ(Decimal::TryParse(text), std::nullopt) << text;
        EXPECT_THROW(Decimal::Parse(text), std::invalid_argument) << text;
    }
}

TEST(Decimal, ExtraPlacesRoundToEven) {
    // Counted in units of the 28th place, the inputs are 1.5, 2.5 and 2.51. Both exact halves go
    // to the even 2, while 2.51 lies past the half and goes to 3.
    EXPECT_EQ(D("0.00000000000000000000000000015").ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(D("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ(D("0.000000000000000000000000000251").ToString(), "0.0000000000000000000000000003");
    // Rounding to one place would need a coefficient of 2^96, so the value loses that place.
    EXPECT_EQ(D("7922816251426433759354395033.56").ToString(), "7922816251426433759354395034");
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    EXPECT_EQ((D("1.10") + D("2.205")).ToString(), "3.305");
    // Sums and differences keep the larger scale of the two operands, even when the result is
    // zero.
    EXPECT_EQ((D("1.50") - D("1.5")).ToString(), "0.00");
    EXPECT_EQ((D("1") - D("2.5")).ToString(), "-1.5");
    EXPECT_EQ((D("-1.5") * D("2.25")).ToString(), "-3.375");
    // The exact product is 1.5 units of the 28th place, so it rounds to the even 2.
    EXPECT_EQ((D("0.0000000000000000000000000003") * D("0.5")).ToString(),
              "0.0000000000000000000000000002");
    EXPECT_EQ((-D("4.20")).ToString(), "-4.20");
    Decimal total = 0;
    for (int i = 0; i < 10; ++i)
        total += D("0.1");
    // Ten additions of 0.1 as a double would end just below 1.
    EXPECT_EQ(total, Decimal(1));
    EXPECT_THROW(Decimal::MaxValue + Decimal(1), std::overflow_error);
    EXPECT_THROW(Decimal::MaxValue * Decimal(2), std::overflow_error);
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("1.50"), D("1.51"));
    EXPECT_LT(D("-2"), D("1"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_EQ(D("0"), D("-0.000"));
    // The two values differ in the last of 29 digits, so a comparison by way of double would call
    // them equal.
    EXPECT_GT(Decimal::MaxValue, D("79228162514264337593543950334"));
    EXPECT_EQ(D("79228162514264337593543950334.9"), Decimal::MaxValue);  // no room for a place
}

TEST(Decimal, ConvertsToTheNearestDouble) {
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-3.5").ToDouble(), -3.5);
    // The maximum is 2^96 - 1, too long for a double. Both sides round to 2^96.
    EXPECT_EQ(Decimal::MaxValue.ToDouble(), 79228162514264337593543950335.0);
}

TEST(Decimal, FormatsRoundHalfAwayFromZero) {
    // Half to even would give 2.34 here, and 2 and 0.92 for the 2.5 and 0.925 below.
    EXPECT_EQ(D("2.345").ToString("0.00"), "2.35");
    EXPECT_EQ(D("-2.345").ToString("0.00"), "-2.35");
    EXPECT_EQ(D("0.004").ToString("0.00"), "0.00");
    EXPECT_EQ(D("-0.004").ToString("0.00"), "0.00");  // no "-0.00" for decimals
    EXPECT_EQ(D("2.5").ToString("#"), "3");
    EXPECT_EQ(D("1234.5").ToString("#,##0.0"), "1,234.5");
    EXPECT_EQ(D("1.50").ToString("G"), "1.50");
    EXPECT_EQ(D("0.925").ToString("N2"), "0.93");
    EXPECT_EQ(D("1").TryToString("D2"), std::nullopt);
    EXPECT_THROW((void)D("1").ToString("Z"), std::invalid_argument);
}

}  // namespace
