/*
 * Checks number and text formatting through tables of format, arguments and expected text. Rows
 * that must succeed go through ExpectAll, which holds the optional-returning call and the plain
 * call to the same result. Rows that must fail are checked apart, because there the two calls
 * differ: one gives no value, the other hands back the format text. The culture table repeats the
 * idea with a CultureInfo passed in front of the format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "core/Format.h"

namespace {

using core::Decimal;
using core::FormatArg;

// One table row. The views point at string literals, so they stay valid however long the table
// lives.
struct Case {
    std::string_view format;
    std::vector<FormatArg> args;
    std::string_view expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const std::optional<std::string> text = core::TryFormatArgs(c.format, c.args);
        // The check must come before the dereference below, as reading an empty optional is
        // undefined. It also leaves the helper, so later rows don't run, while a wrong text lets
        // them go on.
        ASSERT_TRUE(text.has_value()) << c.format;
        EXPECT_EQ(*text, c.expected) << c.format;
        EXPECT_EQ(core::FormatArgs(c.format, c.args), c.expected) << c.format;
    }
}

TEST(Format, DefaultTexts) {
    ExpectAll({
        {"{0}", {5}, "5"},
        {"{0}", {-17}, "-17"},
        {"{0}", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {100.0}, "100"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1e16}, "10000000000000000"},
        {"{0}", {1e17}, "1E+17"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {-0.0}, "-0"},
        {"{0}", {std::nan("")}, "NaN"},
        {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {'x'}, "x"},
        {"{0}", {Decimal::Parse("1.50")}, "1.50"},
        {"{0} has {1} gold", {"Ann", 30}, "Ann has 30 gold"},
        {"{1}{0}{1}", {std::string("a"), std::string_view("b")}, "bab"},
        {"{0}", {static_cast<const char*>(nullptr)}, ""},
    });
}

// A letter with an optional precision. D pads the digits without counting the sign, so -5 with D2
// is "-05". X follows the width of the argument type: -1 gives eight digits as an int and sixteen
// as an int64_t. Rounding can carry into a new group, as 999.96 with N1 becomes "1,000.0". The
// currency text is split in two literals because a hex escape would otherwise swallow the digit
// after it.
TEST(Format, StandardNumericFormats) {
    ExpectAll({
        {"{0:D2}", {5}, "05"},
        {"{0:D2}", {-5}, "-05"},
        {"{0:D2}", {123}, "123"},
        {"{0:d5}", {int64_t{42}}, "00042"},
        {"{0:X8}", {255}, "000000FF"},
        {"{0:X8}", {-1}, "FFFFFFFF"},
        {"{0:X}", {-2}, "FFFFFFFE"},
        {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:x}", {48879}, "beef"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F2}", {5}, "5.00"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F2}", {1.005}, "1.00"},  // 1.005 is stored as 1.00499999999999989...
        {"{0:F2}", {0.125}, "0.13"},  // an exact tie rounds away from zero
        {"{0:F1}", {0.05f}, "0.1"},
        {"{0:F}", {1.0}, "1.00"},
        {"{0:F2}", {-0.001}, "-0.00"},
        {"{0:N2}", {1234567.891}, "1,234,567.89"},
        {"{0:N0}", {-1234567}, "-1,234,567"},
        {"{0:N1}", {999.96}, "1,000.0"},
        {"{0:P1}", {0.256}, "25.6 %"},
        {"{0:P0}", {1}, "100 %"},
        {"{0:E2}", {12345.678}, "1.23E+004"},
        {"{0:e}", {-0.00012345}, "-1.234500e-004"},
        {"{0:G3}", {12345}, "1.23E+04"},
        {"{0:G}", {2.5}, "2.5"},
        {"{0:R}", {0.1f}, "0.1"},
        {"{0:C}",
         {1234.5},
         "\xC2\xA4"
         "1,234.50"},
    });
}

// Digit patterns, where 0 forces a digit and # drops a zero that isn't needed, so 0 with "#" is
// empty. A comma after the last digit divides by 1000: 1234567 becomes 1234.567 and then "1235".
// Sections split by semicolons serve positive, negative and zero values; the negative one writes
// no sign of its own. The section for zero is also taken when rounding leaves zero, as 0.01 does
// with "0.0".
TEST(Format, CustomNumericFormats) {
    ExpectAll({
        {"{0:0.00}", {2.5}, "2.50"},
        {"{0:0.00}", {1.005}, "1.01"},  // doubles first round to 15 significant digits
        {"{0:0.00}", {0.125}, "0.13"},
        {"{0:0.00}", {-1.234}, "-1.23"},
        {"{0:0.00}", {1234567}, "1234567.00"},
        {"{0:#}", {0}, ""},
        {"{0:#}", {12.5}, "13"},
        {"{0:#}", {-12.5f}, "-13"},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0}", {0}, "0"},
        {"{0:#,##0}", {-1234}, "-1,234"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:0.##}", {1.256}, "1.26"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0;(0)}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0.0;(0.0);zero}", {0.01}, "zero"},
        {"{0:0' pts'}", {5}, "5 pts"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0.0E+00}", {12345}, "1.2E+04"},
        {"{0:x0}", {30}, "1e"},  // a letter with digits is a standard format
        {"{0:0.00}", {Decimal::Parse("2.345")}, "2.35"},
        {"{0:#}", {Decimal::Parse("2.5")}, "3"},
        {"{0:#}", {Decimal::Parse("-2.5")}, "-3"},
        {"{0:F1}", {Decimal::Parse("0.05")}, "0.1"},
        {"{0:N2}", {Decimal::Parse("1234.5")}, "1,234.50"},
    });
}

// Positive widths align right, negative ones left, and a text longer than the width is not cut.
// Width counts characters and not bytes: the three-byte character in a width of 3 still gets two
// spaces.
TEST(Format, AlignmentAndBraces) {
    ExpectAll({
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0, 6:F1}]", {3.14159}, "[   3.1]"},
        {"[{0,2}]", {12345}, "[12345]"},
        {"[{0,3}]", {"秒"}, "[  秒]"},
        {"{{{0}}}", {7}, "{7}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{0:F2}", {"text"}, "text"},  // texts ignore the format
        {"no items", {1}, "no items"},
    });
}

TEST(Format, BadTextIsReturnedUnchanged) {
    // The last column is not read here. The rows cover an index past the arguments, broken braces,
    // unknown letters, an unclosed quote, and letters that don't suit the argument's type, such as
    // D for 1.5 or R for an int.
    const std::vector<Case> bad = {
        {"{1}", {5}, ""},
        {"{0", {5}, ""},
        {"0}", {5}, ""},
        {"{a}", {5}, ""},
        {"{}", {5}, ""},
        {"{0,}", {5}, ""},
        {"{0:Z}", {5}, ""},
        {"{0:D2}", {1.5}, ""},
        {"{0:X}", {Decimal::Parse("1")}, ""},
        {"{0:R}", {5}, ""},
        {"{0:'abc}", {5}, ""},
        {"{0:D1000}", {5}, ""},
        {"{0:{1}}", {5, 6}, ""},
        {"{99999999999}", {5}, ""},
    };
    for (const Case& c : bad) {
        EXPECT_EQ(core::TryFormatArgs(c.format, c.args), std::nullopt) << c.format;
        EXPECT_EQ(core::FormatArgs(c.format, c.args), c.format);
    }
    // One missing argument spoils the whole text: {0} is not filled in on its own.
    EXPECT_EQ(core::Format("{0} and {1}", 1), "{0} and {1}");
    EXPECT_EQ(core::TryFormat("{0} and {1}", 1), std::nullopt);
    EXPECT_EQ(core::TryFormat("{0} and {1}", 1, 2), "1 and 2");
}

// Here the format is the bare part that would follow the colon, without braces or index.
TEST(Format, SingleValues) {
    EXPECT_EQ(core::TryFormatValue(12.345, "0.0"), "12.3");
    EXPECT_EQ(core::TryFormatValue(7), "7");
    EXPECT_EQ(core::TryFormatValue(7, "Q"), std::nullopt);
}

}  // namespace

namespace {

struct CultureCase {
    std::string_view culture;
    std::string_view format;
    std::vector<FormatArg> args;
    std::string_view expected;
};

// The culture decides which separators are used, not whether digits are grouped: in de-DE, 1200
// stays "1200" with "{0}" and becomes "1.200" only with N0.
TEST(Format, CultureSeparators) {
    const std::vector<CultureCase> cases = {
        {"de-DE", "{0}", {1.5}, "1,5"},
        {"de-DE", "{0:N2}", {1234567.891}, "1.234.567,89"},
        {"de-DE", "{0:#,##0.0}", {-9876.54}, "-9.876,5"},
        {"de-DE", "{0:E2}", {12345.0}, "1,23E+004"},
        {"de-DE", "{0}", {Decimal::Parse("2.50")}, "2,50"},
        {"de-DE", "{0:F1}", {Decimal::Parse("1234.56")}, "1234,6"},
        {"de-DE", "{0} Gold", {1200}, "1200 Gold"},
        {"de-DE", "{0:N0}", {1200}, "1.200"},
        {"fr-FR",
         "{0:N1}",
         {1234.5},
         "1\xE2\x80\xAF"
         "234,5"},
        {"pt-PT",
         "{0:N0}",
         {1234},
         "1\xC2\xA0"
         "234"},
        {"en-US", "{0:N2}", {1234.5}, "1,234.50"},
        {"zh-CN", "{0}", {0.25f}, "0.25"},
        // Literal points and commas in a custom format stay as written.
        {"de-DE", "{0:0'.'0}", {12}, "1.2"},
        // A name no table holds keeps the invariant separators.
        {"xx-XX", "{0:N1}", {1234.5}, "1,234.5"},
    };
    for (const CultureCase& c : cases) {
        const core::CultureInfo culture = core::CultureInfo::GetCultureInfo(c.culture);
        // The requested name is kept even for xx-XX, which formats like the invariant culture.
        EXPECT_EQ(culture.Name(), c.culture);
        EXPECT_EQ(core::FormatArgs(culture, c.format, c.args), c.expected)
            << c.culture << " " << c.format;
    }
    // Without a culture every number is written in the invariant one.
    EXPECT_EQ(core::Format("{0:N1}", 1234.5), "1,234.5");
    EXPECT_EQ(core::Format(core::CultureInfo::InvariantCulture(), "{0:N1}", 1234.5), "1,234.5");
    EXPECT_EQ(core::Format(core::CultureInfo::GetCultureInfo("es-ES"), "{0:N1}", 1234.5),
              "1.234,5");
}

}  // namespace
