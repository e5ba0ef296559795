/*
 * Turns integers, floating-point values and ready digit buffers into text by a format string,
 * returning nullopt for a format it can't apply. The number travels as a NumberBuffer: significant
 * digits plus a scale, the count of digits before the point, so 123.45 is "12345" with scale 3 and
 * zero has no digits. Classify picks the route: a standard letter format is rounded and laid out
 * directly, while a custom pattern is split into sections, lexed, analysed, placed and emitted.
 * Rounding comes before layout because a carry can change the scale. Nothing is kept between
 * calls.
 */
#include "core/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace core::detail {
namespace {

// Largest precision a standard format may carry; "F999" is accepted and "F1000" makes the whole
// format invalid.
constexpr int MaxPrecision = 999;
// Digits that make any double (float) read back exactly; the shortest text switches to
// exponent notation only beyond this many integer digits.
constexpr int DoubleRoundTripDigits = 17;
constexpr int SingleRoundTripDigits = 9;
// Custom formats first round doubles (floats) to this many significant digits.
constexpr int DoubleCustomDigits = 15;
constexpr int SingleCustomDigits = 7;
// Enough places to print the exact decimal expansion of any double.
constexpr int ExactDoublePlaces = 766;

// Both symbols are spelled as UTF-8 bytes, so the output and the pattern text are handled as UTF-8
// whatever the source encoding.
constexpr std::string_view CurrencySymbol = "\xC2\xA4";      // U+00A4, the invariant currency sign
constexpr std::string_view PerMilleSymbol = "\xE2\x80\xB0";  // U+2030

bool IsFloating(const NumberBuffer& n) {
    return n.kind == NumberKind::Single || n.kind == NumberKind::Double;
}

// These helpers compare ASCII ranges directly, so the locale has no influence and the bytes of a
// multi-byte UTF-8 character don't match.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char ToUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Brings the buffer to its normal form: no trailing zeros, and no digits with scale 0 for zero.
// Dropping zeros leaves the scale alone, so 1500 becomes "15" with scale 4. Later code relies on
// this form when it takes an empty digit string to mean zero.
void TrimTrailingZeros(NumberBuffer& n) {
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        // Floating-point zero keeps its sign ("-0"); integers and decimals have none.
        if (!IsFloating(n))
            n.negative = false;
    }
}

// Keeps the first `keep` significant digits, rounding half away from zero.
void Round(NumberBuffer& n, int keep) {
    // A negative count means the first digit lies at least one place past the rounding position,
    // so the value is below half a unit and becomes zero. 0.004 to one place has scale -2 and keep
    // -1.
    if (keep < 0) {
        n.digits.clear();
    } else if (static_cast<std::size_t>(keep) < n.digits.size()) {
        // With keep 0 the first digit alone decides: 0.5 to no places is "5" with scale 0, which
        // rounds up to "1" with scale 1.
        const bool up = n.digits[keep] >= '5';
        n.digits.resize(keep);
        if (up) {
            // A carry turns trailing nines into zeros, which are dropped rather than stored. If
            // nothing is left, the number has grown by one digit: 9.96 kept to two digits goes
            // from "996", scale 1, to "1", scale 2, which is 10.
            while (!n.digits.empty() && n.digits.back() == '9')
                n.digits.pop_back();
            if (n.digits.empty()) {
                n.digits = "1";
                ++n.scale;
            } else {
                ++n.digits.back();
            }
        }
    }
    TrimTrailingZeros(n);
}

// Zeros go in front until minDigits is reached, and a longer number is not cut. A precision of -1
// therefore adds no padding. The value 0 still writes one "0".
void AppendPadded(std::string& out, uint64_t value, int minDigits) {
    // An unsigned 64-bit value has at most 20 decimal digits, so the conversion can't run out of
    // room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const int length = static_cast<int>(result.ptr - buffer.data());
    if (length < minDigits)
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    out.append(buffer.data(), result.ptr);
}

NumberBuffer FromMagnitude(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    n.kind = NumberKind::Integer;
    n.negative = negative;
    // Zero must skip this step, as AppendPadded would give it the digit "0" where the buffer wants
    // none.
    if (magnitude != 0) {
        AppendPadded(n.digits, magnitude, 0);
        n.scale = static_cast<int>(n.digits.size());
    }
    TrimTrailingZeros(n);
    return n;
}

// Reads the digits of to_chars scientific output ("1.25e+02", "5e-324").
NumberBuffer FromScientificText(const char* first, const char* last, NumberKind kind,
                                bool negative) {
    NumberBuffer n;
    n.kind = kind;
    n.negative = negative;
    const char* p = first;
    // Collects the digits up to the exponent mark and passes over the decimal point, so "1.25e+02"
    // gives "125".
    for (; p != last && *p != 'e'; ++p) {
        if (IsDigit(*p))
            n.digits += *p;
    }
    int exponent = 0;
    if (p != last) {
        ++p;
        // std::from_chars accepts a minus but no plus, so a plus has to be stepped over first or
        // the exponent would stay 0.
        if (p != last && *p == '+')
            ++p;
        std::from_chars(p, last, exponent);
    }
    // A zero mantissa such as "0e+00" has no digit to keep, and its exponent is ignored.
    const std::size_t firstNonZero = n.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        n.digits.clear();
    } else {
        n.digits.erase(0, firstNonZero);
        // Scientific text has one digit before the point, while the scale counts digits before the
        // point of the plain number. With exponent 2, "125" gets scale 3 and reads as 125.
        n.scale = exponent + 1;
    }
    TrimTrailingZeros(n);
    return n;
}

// Gives the stored binary value in full, so that a later Round sees its true digits. 2.675 is
// stored slightly below that value and rounds to 2.67 at two places, not 2.68. A float widened to
// double keeps its value, so the same path serves both kinds.
NumberBuffer ExactDigits(double value, NumberKind kind) {
    // The longest text has one digit, the point, 766 places and an exponent of up to five
    // characters, which fits.
    std::array<char, 800> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                      std::chars_format::scientific, ExactDoublePlaces);
    // The digits come from the absolute value, and signbit supplies the sign because a comparison
    // with zero would miss -0.0.
    return FromScientificText(buffer.data(), result.ptr, kind, std::signbit(value));
}

// Gives the fewest digits that read back to the same value. A float must be narrowed again before
// the conversion: 0.1f gives "1", whereas the same value taken as a double would give
// 0.10000000149011612.
NumberBuffer ShortestDigits(double value, bool single) {
    std::array<char, 64> buffer{};
    char* end = buffer.data() + buffer.size();
    const auto result =
        single ? std::to_chars(buffer.data(), end, std::fabs(static_cast<float>(value)),
                               std::chars_format::scientific)
               : std::to_chars(buffer.data(), end, std::fabs(value), std::chars_format::scientific);
    return FromScientificText(buffer.data(), result.ptr,
                              single ? NumberKind::Single : NumberKind::Double,
                              std::signbit(value));
}

// ---- Standard formats -------------------------------------------------------------------

struct StandardFormat {
    // The defaults describe an empty format string, which is handled as "G" without a precision.
    char letter = 'G';
    int precision = -1;  // -1 when the format gives none
};

// Invalid is kept apart from Custom because a letter with too large a precision is refused, not
// read as a pattern.
enum class FormatForm { Standard, Custom, Invalid };

// One ASCII letter followed by nothing but digits is a standard format, and other non-empty text
// is a custom pattern. "F2" is standard with precision 2, "0.00" and "Fx" are custom, and "E0" is
// the standard letter E with precision 0, not an exponent placeholder. The letter itself is not
// checked here; unknown ones are refused by the formatters.
FormatForm Classify(std::string_view format, StandardFormat& out) {
    out = StandardFormat{};
    if (format.empty())
        return FormatForm::Standard;
    if (!IsAsciiLetter(format[0]))
        return FormatForm::Custom;
    const std::string_view rest = format.substr(1);
    if (!std::all_of(rest.begin(), rest.end(), IsDigit))
        return FormatForm::Custom;
    out.letter = format[0];
    if (!rest.empty()) {
        int precision = 0;
        for (char c : rest) {
            precision = precision * 10 + (c - '0');
            // Testing after each digit stops a long run of digits before the int can overflow.
            if (precision > MaxPrecision)
                return FormatForm::Invalid;
        }
        out.precision = precision;
    }
    return FormatForm::Standard;
}

std::string Sign(const NumberBuffer& n) {
    return n.negative ? "-" : "";
}

// Integer digits (grouped by three when asked) and `precision` places.
std::string Fixed(const NumberBuffer& n, int precision, bool grouping, const CultureInfo& culture) {
    std::string out;
    const int length = static_cast<int>(n.digits.size());
    // The scale can exceed the stored digits because trailing zeros were trimmed: 1500 is "15"
    // with scale 4, and the two missing positions are written as zeros.
    if (n.scale > 0) {
        for (int i = 0; i < n.scale; ++i) {
            out += i < length ? n.digits[i] : '0';
            // Counts the integer digits still to come, so a separator follows the digit when a
            // multiple of three remains. In 1234567 six remain after the "1" and three after the
            // "4", giving 1,234,567.
            const int remaining = n.scale - 1 - i;
            if (grouping && remaining > 0 && remaining % 3 == 0)
                out += culture.NumberGroupSeparator();
        }
    } else {
        out += '0';
    }
    if (precision > 0) {
        out += culture.NumberDecimalSeparator();
        for (int j = 0; j < precision; ++j) {
            // The index is negative while the place still lies before the first significant digit.
            // 0.005 has scale -2, so three places read indexes -2, -1 and 0 and give 005.
            const int index = n.scale + j;
            out += (index >= 0 && index < length) ? n.digits[index] : '0';
        }
    }
    return out;
}

// The caller must have rounded to precision + 1 digits beforehand, because digits past the
// precision are simply left out here. 1234.5 with two places arrives as "123" with scale 4 and
// gives 1.23E+003. The sign is left to the caller.
std::string Scientific(const NumberBuffer& n, int precision, char exponentChar,
                       int minExponentDigits, const CultureInfo& culture) {
    std::string out;
    const int length = static_cast<int>(n.digits.size());
    out += length > 0 ? n.digits[0] : '0';
    if (precision > 0) {
        out += culture.NumberDecimalSeparator();
        for (int j = 1; j <= precision; ++j)
            out += j < length ? n.digits[j] : '0';
    }
    // One digit stands before the point, so the exponent is one less than the scale. Zero has no
    // meaningful scale to subtract from and gets exponent 0.
    const int exponent = length > 0 ? n.scale - 1 : 0;
    out += exponentChar;
    out += exponent < 0 ? '-' : '+';
    AppendPadded(out, static_cast<uint64_t>(std::abs(exponent)), minExponentDigits);
    return out;
}

// The general form: plain digits unless the number has more than `maxDigits` integer
// digits or starts beyond the fourth place, then exponent notation ("1E+17", "1E-05").
std::string General(const NumberBuffer& n, int maxDigits, char exponentChar,
                    const CultureInfo& culture) {
    std::string out = Sign(n);
    const int length = static_cast<int>(n.digits.size());
    int position = n.scale;
    bool scientific = false;
    // A scale of -3 is the last plain one: 0.0001 stays as it is, while 0.00001 has scale -4 and
    // becomes 1E-05. Zero is excluded by the length test.
    if (length > 0 && (position > maxDigits || position < -3)) {
        // Exponent notation reuses the plain layout below by pretending that one digit stands
        // before the point. The true exponent is taken from the untouched scale afterwards.
        position = 1;
        scientific = true;
    }
    int i = 0;
    if (position > 0) {
        for (int k = 0; k < position; ++k)
            out += i < length ? n.digits[i++] : '0';
    } else {
        out += '0';
    }
    if (i < length) {
        out += culture.NumberDecimalSeparator();
        // A negative position counts the zeros between the point and the first significant digit,
        // three of them for 0.0001.
        for (; position < 0; ++position)
            out += '0';
        while (i < length)
            out += n.digits[i++];
    }
    if (scientific) {
        const int exponent = n.scale - 1;
        out += exponentChar;
        out += exponent < 0 ? '-' : '+';
        AppendPadded(out, static_cast<uint64_t>(std::abs(exponent)), 2);
    }
    return out;
}

// Takes the buffer by value because each case rounds its own copy before laying it out. Unknown
// letters, and D, X and R, which the callers deal with first, end in nullopt.
std::optional<std::string> FormatStandard(NumberBuffer n, StandardFormat format,
                                          const CultureInfo& culture) {
    const char upper = ToUpper(format.letter);
    const char exponentChar = IsLower(format.letter) ? 'e' : 'E';
    const int precision = format.precision;
    switch (upper) {
        case 'F':
        case 'N': {
            const int places = precision < 0 ? 2 : precision;
            // The scale plus the places is the number of significant digits that remain visible.
            // 123.456 with two places keeps 3 + 2 digits and gives 123.46.
            Round(n, n.scale + places);
            return Sign(n) + Fixed(n, places, upper == 'N', culture);
        }
        case 'P': {
            const int places = precision < 0 ? 2 : precision;
            // Multiplying by a hundred is a shift of the scale: 0.1234 goes from scale 0 to 2 and
            // gives 12.34 %. Zero must keep scale 0, or it would be written as 00.
            if (!n.digits.empty())
                n.scale += 2;
            Round(n, n.scale + places);
            return Sign(n) + Fixed(n, places, true, culture) + " %";
        }
        case 'C': {
            const int places = precision < 0 ? 2 : precision;
            Round(n, n.scale + places);
            const std::string text = std::string(CurrencySymbol) + Fixed(n, places, true, culture);
            // Parentheses around the symbol and digits stand in for the minus sign.
            return n.negative ? "(" + text + ")" : text;
        }
        case 'E': {
            const int places = precision < 0 ? 6 : precision;
            // The digit before the point counts too, so six places need seven significant digits.
            Round(n, places + 1);
            return Sign(n) + Scientific(n, places, exponentChar, 3, culture);
        }
        case 'G': {
            // No rounding happens here, so the digits come out as given, including trailing zeros:
            // "150" with scale 1 gives 1.50. The limit is at least the scale, which keeps large
            // numbers out of exponent notation.
            if (precision <= 0) {
                return General(n, std::max(n.scale, static_cast<int>(n.digits.size())),
                               exponentChar, culture);
            }
            Round(n, precision);
            return General(n, precision, exponentChar, culture);
        }
        default:
            return std::nullopt;
    }
}

// ---- Custom formats ---------------------------------------------------------------------

enum class TokenType { Zero, Hash, Point, Comma, Percent, PerMille, Exponent, Literal };

// One element of a custom section. The three exponent fields matter just for Exponent tokens; for
// "E+00" they hold 'E', true and 2.
struct Token {
    TokenType type = TokenType::Literal;
    std::string text;  // literal text; for an exponent its original characters
    char exponentChar = 'E';
    bool exponentPlus = false;  // "E+0" always writes the sign, "E0" only a minus
    int exponentDigits = 0;
};

Token MakeToken(TokenType type, std::string text = {}) {
    Token token;
    token.type = type;
    token.text = std::move(text);
    return token;
}

// Length of a UTF-8 character by its lead byte. A stray continuation or other unexpected byte
// counts as one, so a scan over malformed text still moves forward.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// Splits at ";" outside quotes and escapes; a fourth and later sections are ignored.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Inside quotes a backslash is ordinary text and only the same quote character ends the
        // run, which matches how Lex reads a quoted literal.
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character so that "\;" doesn't end the section. One byte is
            // enough, since the further bytes of a UTF-8 character can't equal a semicolon, quote
            // or backslash.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last separator is added even when empty, so there is at least one section
    // and "0;" gives two. The views point into the format text, which has to outlive them.
    sections.push_back(format.substr(std::min(start, format.size())));
    if (sections.size() > 3)
        sections.resize(3);
    return sections;
}

// Breaks a section into tokens and returns nullopt for a quote that isn't closed. Characters
// without a meaning of their own become literal text.
std::optional<std::vector<Token>> Lex(std::string_view section) {
    std::vector<Token> tokens;
    auto literal = [&tokens](std::string_view text) {
        // Neighbouring literals are merged, so a run of plain text forms one token.
        if (!tokens.empty() && tokens.back().type == TokenType::Literal) {
            tokens.back().text += text;
        } else {
            tokens.push_back(MakeToken(TokenType::Literal, std::string(text)));
        }
    };
    std::size_t i = 0;
    while (i < section.size()) {
        const char c = section[i];
        switch (c) {
            case '0':
                tokens.push_back(MakeToken(TokenType::Zero));
                ++i;
                continue;
            case '#':
                tokens.push_back(MakeToken(TokenType::Hash));
                ++i;
                continue;
            case '.':
                tokens.push_back(MakeToken(TokenType::Point));
                ++i;
                continue;
            case ',':
                tokens.push_back(MakeToken(TokenType::Comma));
                ++i;
                continue;
            case '%':
                tokens.push_back(MakeToken(TokenType::Percent));
                ++i;
                continue;
            case 'E':
            case 'e': {
                std::size_t j = i + 1;
                bool plus = false;
                if (j < section.size() && (section[j] == '+' || section[j] == '-')) {
                    plus = section[j] == '+';
                    ++j;
                }
                int zeros = 0;
                while (j < section.size() && section[j] == '0') {
                    ++zeros;
                    ++j;
                }
                // An E needs at least one zero behind it to be an exponent. Otherwise just the
                // letter becomes literal, and a following sign is read again as ordinary text.
                if (zeros == 0) {
                    literal(section.substr(i, 1));
                    ++i;
                } else {
                    Token token =
                        MakeToken(TokenType::Exponent, std::string(section.substr(i, j - i)));
                    token.exponentChar = c;
                    token.exponentPlus = plus;
                    token.exponentDigits = zeros;
                    tokens.push_back(std::move(token));
                    i = j;
                }
                continue;
            }
            case '\\': {
                ++i;
                // An escape takes the whole next character, multi-byte ones included. A backslash
                // at the very end has nothing to escape and writes nothing.
                if (i < section.size()) {
                    const std::size_t length =
                        std::min(CodePointLength(static_cast<unsigned char>(section[i])),
                                 section.size() - i);
                    literal(section.substr(i, length));
                    i += length;
                }
                continue;
            }
            case '\'':
            case '"': {
                // An empty pair of quotes adds empty text, and the other kind of quote may appear
                // inside.
                const std::size_t close = section.find(c, i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                literal(section.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            default:
                break;
        }
        // The per-mille sign takes several bytes, so it can't be a case of the switch and is
        // compared here before the byte is treated as literal text.
        if (section.substr(i, PerMilleSymbol.size()) == PerMilleSymbol) {
            tokens.push_back(MakeToken(TokenType::PerMille));
            i += PerMilleSymbol.size();
            continue;
        }
        const std::size_t length =
            std::min(CodePointLength(static_cast<unsigned char>(c)), section.size() - i);
        literal(section.substr(i, length));
        i += length;
    }
    return tokens;
}

// The zero flag lets FormatCustom notice that rounding left nothing and choose another section.
struct SectionText {
    std::string text;
    bool zero = false;  // the number was zero after rounding
};

// What a section's placeholders ask for: digits before and after the point, grouping,
// scaling and the exponent.
struct SectionLayout {
    int intCount = 0;
    int fracCount = 0;
    int firstIntZero = -1;  // index of the first "0" among the integer placeholders
    int lastFracZero = 0;   // fraction places up to and including the last "0"
    int scaleCommas = 0;    // commas right before the point: each divides by a thousand
    int percents = 0;
    int perMilles = 0;
    bool grouping = false;
    const Token* exponent = nullptr;  // the first exponent token, which is the one written
};

// Reads the tokens once, without looking at the number. The result holds a pointer to a token, so
// the vector must stay alive and unchanged while the layout is in use.
SectionLayout AnalyseSection(const std::vector<Token>& tokens) {
    SectionLayout layout;
    int pendingCommas = 0;
    bool seenPoint = false;
    for (const Token& token : tokens) {
        switch (token.type) {
            case TokenType::Zero:
            case TokenType::Hash:
                // Placeholders behind the exponent have no digits to show, so they are left out of
                // the counts; EmitSection skips them in the same way.
                if (layout.exponent)
                    break;
                if (!seenPoint) {
                    // A comma's meaning is known only from what follows it. Another integer
                    // placeholder proves the waiting commas were for grouping, as in "#,##0", so
                    // they are cleared and don't scale the number.
                    if (pendingCommas > 0)
                        layout.grouping = true;
                    pendingCommas = 0;
                    if (token.type == TokenType::Zero && layout.firstIntZero < 0)
                        layout.firstIntZero = layout.intCount;
                    ++layout.intCount;
                } else {
                    ++layout.fracCount;
                    if (token.type == TokenType::Zero)
                        layout.lastFracZero = layout.fracCount;
                }
                break;
            case TokenType::Point:
                if (!seenPoint) {
                    seenPoint = true;
                    layout.scaleCommas += pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case TokenType::Comma:
                // Between integer placeholders a comma groups; right before the point (or
                // the end) each comma divides by a thousand.
                if (!seenPoint && layout.intCount > 0)
                    ++pendingCommas;
                break;
            case TokenType::Percent:
                ++layout.percents;
                break;
            case TokenType::PerMille:
                ++layout.perMilles;
                break;
            case TokenType::Exponent:
                if (!layout.exponent)
                    layout.exponent = &token;
                break;
            case TokenType::Literal:
                break;
        }
    }
    // Without a point, commas left over at the end scale as well: "0,," divides by a million and
    // shows 1234567 as 1.
    if (!seenPoint)
        layout.scaleCommas += pendingCommas;
    return layout;
}

// The number scaled and rounded for the layout, as the digits the placeholders show.
struct PlacedDigits {
    NumberBuffer number;
    std::string intDigits;  // every integer digit, padded to the "0" placeholders
    int shownScale = 0;     // digits of `number` before the point
    int shownPlaces = 0;    // fraction digits written
    int exponentValue = 0;
};

// Applies scaling first, then rounding, then measures what to show. The order matters because
// percent signs and commas move the digits that rounding is about to cut.
PlacedDigits PlaceDigits(NumberBuffer n, const SectionLayout& layout) {
    PlacedDigits placed;
    // Percent, per mille and comma scaling are powers of ten, so they shift the scale without
    // touching a digit. Zero is skipped to keep its scale at 0.
    if (!n.digits.empty())
        n.scale += 2 * layout.percents + 3 * layout.perMilles - 3 * layout.scaleCommas;
    if (layout.exponent) {
        // With an exponent the placeholders set the number of significant digits, at least one.
        // For "0.00E+0", 12345 is cut to "123".
        Round(n, std::max(layout.intCount + layout.fracCount, 1));
        // Must follow the rounding, since a carry raises the exponent. 12345 in "0.00E+0" has
        // scale 5 and one integer placeholder, so the exponent is 4 and the text 1.23E+4; 9.996
        // becomes 1.00E+1.
        if (!n.digits.empty())
            placed.exponentValue = n.scale - layout.intCount;
        placed.shownScale = layout.intCount;
    } else {
        Round(n, n.scale + layout.fracCount);
        placed.shownScale = n.scale;
    }

    const int length = static_cast<int>(n.digits.size());
    // A negative scale runs no turn here and leaves the integer digits empty, which is why "#.##"
    // writes 0.5 as .5.
    for (int i = 0; i < placed.shownScale; ++i)
        placed.intDigits += i < length ? n.digits[i] : '0';
    // Padding reaches back to the leftmost "0", whatever follows it. "#00" has three integer
    // placeholders with the first zero at index 1, so at least two digits are shown and 5 becomes
    // 05.
    const int minIntDigits = layout.firstIntZero >= 0 ? layout.intCount - layout.firstIntZero : 0;
    if (static_cast<int>(placed.intDigits.size()) < minIntDigits) {
        placed.intDigits.insert(0, static_cast<std::size_t>(minIntDigits) - placed.intDigits.size(),
                                '0');
    }
    // Counts the stored digits behind the point. 0.05 has one digit and shown scale -1, hence two
    // places, and 1.5 under "0.##" needs one.
    const int significantPlaces = std::clamp(length - placed.shownScale, 0, layout.fracCount);
    // A "0" forces its place and those before it, while a "#" shows a place only if a significant
    // digit reaches it.
    placed.shownPlaces = std::max(layout.lastFracZero, significantPlaces);
    placed.number = std::move(n);
    return placed;
}

// The digits are padded to the number of zeros in the token, so "E+00" writes exponent 4 as E+04
// and "E0" writes it as E4.
void AppendExponent(std::string& out, const Token& token, int exponentValue) {
    out += token.exponentChar;
    if (exponentValue < 0) {
        out += '-';
    } else if (token.exponentPlus) {
        out += '+';
    }
    AppendPadded(out, static_cast<uint64_t>(std::abs(exponentValue)), token.exponentDigits);
}

// Writes the section's tokens in order, the placed digits at their placeholders.
std::string EmitSection(const std::vector<Token>& tokens, const SectionLayout& layout,
                        const PlacedDigits& placed, bool writeMinus, const CultureInfo& culture) {
    const std::string& digits = placed.number.digits;
    const int length = static_cast<int>(digits.size());
    const int intLength = static_cast<int>(placed.intDigits.size());
    std::string out;
    // The sign comes before any literal text. It is read after rounding, which clears it for an
    // integer or decimal that became zero and keeps it for a floating-point one.
    if (writeMinus && placed.number.negative)
        out += '-';
    // q counts integer digit positions from the right (0 = units).
    auto writeIntDigit = [&](int q) {
        out += placed.intDigits[intLength - 1 - q];
        // The separator follows the digit, so it needs a non-units position divisible by three.
        // Going by position from the right keeps groups correct even when surplus digits are
        // written together.
        if (layout.grouping && q > 0 && q % 3 == 0)
            out += culture.NumberGroupSeparator();
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool pointWritten = false;
    bool exponentWritten = false;
    for (const Token& token : tokens) {
        switch (token.type) {
            case TokenType::Zero:
            case TokenType::Hash:
                if (exponentWritten)
                    break;
                if (!pointWritten) {
                    // Placeholders are matched from the right, the last one taking the units. With
                    // 1234 under "0-00" the first placeholder has q = 2, so it writes the surplus
                    // 1 and then 2, and the text is 12-34.
                    const int q = layout.intCount - 1 - intIndex;
                    // Digits beyond the placeholders all go out at the first one.
                    if (intIndex == 0) {
                        for (int extra = intLength - 1; extra > q; --extra)
                            writeIntDigit(extra);
                    }
                    // A placeholder to the left of the number's first digit writes nothing; needed
                    // zeros were already padded in.
                    if (q < intLength)
                        writeIntDigit(q);
                    ++intIndex;
                } else {
                    if (fracIndex < placed.shownPlaces) {
                        // The index is negative for leading zeros of a small fraction and past the
                        // end for padded places; both are written as 0.
                        const int index = placed.shownScale + fracIndex;
                        out += (index >= 0 && index < length) ? digits[index] : '0';
                    }
                    ++fracIndex;
                }
                break;
            case TokenType::Point:
                if (pointWritten)
                    break;
                pointWritten = true;
                // With no integer placeholder nothing has written the integer part yet, so it goes
                // out here: 12.5 under ".00" gives 12.50.
                if (layout.intCount == 0) {
                    for (int q = intLength - 1; q >= 0; --q)
                        writeIntDigit(q);
                }
                // With no fraction digit to show the separator is dropped too, so 5 under "0.##"
                // is just 5.
                if (placed.shownPlaces > 0)
                    out += culture.NumberDecimalSeparator();
                break;
            case TokenType::Comma:
                break;
            case TokenType::Percent:
                out += '%';
                break;
            case TokenType::PerMille:
                out += PerMilleSymbol;
                break;
            case TokenType::Exponent:
                // Compared by address, because a later exponent token may have the same text.
                // Later ones are copied out as plain characters.
                if (&token != layout.exponent) {
                    out += token.text;
                    break;
                }
                AppendExponent(out, token, placed.exponentValue);
                exponentWritten = true;
                break;
            case TokenType::Literal:
                out += token.text;
                break;
        }
    }
    return out;
}

// One section of a custom format: what its placeholders ask for, the number placed on
// them, then the text.
SectionText FormatSection(NumberBuffer n, const std::vector<Token>& tokens, bool writeMinus,
                          const CultureInfo& culture) {
    const SectionLayout layout = AnalyseSection(tokens);
    const PlacedDigits placed = PlaceDigits(std::move(n), layout);
    return SectionText{EmitSection(tokens, layout, placed, writeMinus, culture),
                       placed.number.digits.empty()};
}

// Chooses among up to three sections: the first by default, the second for negative numbers and
// the third for zero. An empty second or third section falls back to the first.
std::optional<std::string> FormatCustom(const NumberBuffer& number, std::string_view format,
                                        const CultureInfo& culture) {
    const std::vector<std::string_view> sections = SplitSections(format);
    std::vector<std::vector<Token>> lexed;
    for (std::string_view section : sections) {
        // Sections are lexed before one is chosen, so an unclosed quote refuses the format even if
        // its section wouldn't be used.
        std::optional<std::vector<Token>> tokens = Lex(section);
        if (!tokens)
            return std::nullopt;
        lexed.push_back(std::move(*tokens));
    }
    const bool zero = number.digits.empty();
    const bool hasZeroSection = sections.size() >= 3 && !sections[2].empty();
    std::size_t index = 0;
    if (zero && hasZeroSection) {
        index = 2;
    } else if (!zero && number.negative && sections.size() >= 2 && !sections[1].empty()) {
        index = 1;
    }
    // Only the first section writes the minus sign itself.
    SectionText result = FormatSection(number, lexed[index], index == 0, culture);
    // The first choice went by the unrounded number, so a result that became zero may need another
    // section. -0.3 under "0;(0)" starts in the second section and is then redone with the first.
    if (result.zero && !zero && (hasZeroSection || index == 1)) {
        // A number that rounds to zero is written by the zero section, or else the first.
        NumberBuffer zeroNumber;
        zeroNumber.kind = number.kind;
        const std::size_t zeroIndex = hasZeroSection ? 2 : 0;
        result = FormatSection(zeroNumber, lexed[zeroIndex], zeroIndex == 0, culture);
    }
    return std::move(result.text);
}

// Digits are produced lowest first and reversed at the end, which is why padding zeros are
// appended, not inserted. The loop runs once even for 0, giving "0".
std::string Hex(uint64_t value, bool lower, int minDigits) {
    const char* alphabet = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    do {
        out += alphabet[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (static_cast<int>(out.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - out.size(), '0');
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Shared path for signed and unsigned integers. Decimal forms use the magnitude and the sign,
// while hexadecimal uses the bit pattern, where a negative number has no minus.
std::optional<std::string> FormatInteger(uint64_t magnitude, bool negative, uint64_t bitPattern,
                                         std::string_view format, const CultureInfo& culture) {
    StandardFormat standard;
    const FormatForm form = Classify(format, standard);
    if (form == FormatForm::Invalid)
        return std::nullopt;
    if (form == FormatForm::Custom)
        return FormatCustom(FromMagnitude(magnitude, negative), format, culture);
    switch (ToUpper(standard.letter)) {
        case 'D': {
            std::string out = negative ? "-" : "";
            // Padding applies to the digits and not the sign, so -5 with "D3" gives -005.
            AppendPadded(out, magnitude, standard.precision);
            return out;
        }
        case 'X':
            return Hex(bitPattern, IsLower(standard.letter), standard.precision);
        case 'G':
            // Without a precision the integer is written in full, however long. With one it goes
            // on to FormatStandard, where 12345 with "G3" gives 1.23E+04.
            if (standard.precision <= 0) {
                std::string out = negative ? "-" : "";
                AppendPadded(out, magnitude, 1);
                return out;
            }
            break;
        case 'R':
            return std::nullopt;
        default:
            break;
    }
    return FormatStandard(FromMagnitude(magnitude, negative), standard, culture);
}

}  // namespace

std::optional<std::string> FormatSigned(int64_t value, int bits, std::string_view format,
                                        const CultureInfo& culture) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t valid: its magnitude, 2 to the
    // 63rd, doesn't fit the signed type.
    const uint64_t magnitude =
        negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Widening filled the upper half with sign bits, so a 32-bit value is cut back first. -1 in
    // hexadecimal then gives eight F digits and not sixteen.
    const uint64_t bitPattern =
        bits == 32 ? uint64_t{static_cast<uint32_t>(value)} : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, negative, bitPattern, format, culture);
}

std::optional<std::string> FormatUnsigned(uint64_t value, std::string_view format,
                                          const CultureInfo& culture) {
    return FormatInteger(value, false, value, format, culture);
}

std::optional<std::string> FormatFloating(double value, bool single, std::string_view format,
                                          const CultureInfo& culture) {
    // NaN and infinities have no digits to place, so they are answered before the format is
    // examined, and even an unusable format yields their text.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    const NumberKind kind = single ? NumberKind::Single : NumberKind::Double;
    StandardFormat standard;
    const FormatForm form = Classify(format, standard);
    if (form == FormatForm::Invalid)
        return std::nullopt;
    if (form == FormatForm::Custom) {
        // The exact expansion is cut to the digits the type can vouch for before the pattern is
        // applied. 0.1f would otherwise show 0.1000000015 under "0.##########" in place of 0.1.
        NumberBuffer n = ExactDigits(value, kind);
        Round(n, single ? SingleCustomDigits : DoubleCustomDigits);
        return FormatCustom(n, format, culture);
    }
    const char upper = ToUpper(standard.letter);
    // R ignores any precision given with it, and G joins it when the precision is missing or 0.
    if (upper == 'R' || (upper == 'G' && standard.precision <= 0)) {
        const NumberBuffer n = ShortestDigits(value, single);
        // The limit decides when exponent notation starts: a double of 1e16 has scale 17 and is
        // written out, while 1e17 has scale 18 and becomes 1E+17.
        const int maxDigits = std::max(static_cast<int>(n.digits.size()),
                                       single ? SingleRoundTripDigits : DoubleRoundTripDigits);
        return General(n, maxDigits, IsLower(standard.letter) ? 'e' : 'E', culture);
    }
    if (upper == 'D' || upper == 'X')
        return std::nullopt;
    // The remaining letters round from the exact value, so "F20" shows 0.1 as
    // 0.10000000000000000555.
    return FormatStandard(ExactDigits(value, kind), standard, culture);
}

// Entry for a caller that already has digits and scale. The custom route takes an empty digit
// string as zero when it picks a section, so zero should arrive in that form.
std::optional<std::string> FormatDigits(NumberBuffer number, std::string_view format,
                                        const CultureInfo& culture) {
    StandardFormat standard;
    const FormatForm form = Classify(format, standard);
    if (form == FormatForm::Invalid)
        return std::nullopt;
    if (form == FormatForm::Custom)
        return FormatCustom(number, format, culture);
    const char upper = ToUpper(standard.letter);
    // D and X are for integers and R for floating-point values, so they are refused here.
    if (upper == 'D' || upper == 'X' || upper == 'R')
        return std::nullopt;
    return FormatStandard(std::move(number), standard, culture);
}

}  // namespace core::detail
