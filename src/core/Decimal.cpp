/*
 * Does exact decimal arithmetic, comparison and text conversion on top of a 256-bit integer.
 * Operands are widened, brought to a common scale where needed and combined without loss;
 * Normalize then rounds the result once, back into 96 bits and 28 places. Parsing goes through the
 * same rounding step, so text and arithmetic agree on ties. The public Decimal members and
 * operators mostly forward to DecimalAccess, the friend class that can reach the private fields
 * and constructor. Failure travels as an empty optional until Require, Parse or ToString turns it
 * into an exception.
 */
#include "core/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "core/NumberFormatter.h"

namespace core {
namespace {

using U128 = unsigned __int128;

constexpr const char* OverflowMessage = "Value was either too large or too small for a Decimal.";

// A 256-bit unsigned integer: room for a 96-bit coefficient times 10^28 or times another
// 96-bit coefficient, so sums and products are exact before they are rounded back.
struct Wide {
    std::array<uint64_t, 4> limbs{};  // least significant first

    static Wide From(U128 value) {
        Wide w;
        w.limbs[0] = static_cast<uint64_t>(value);
        w.limbs[1] = static_cast<uint64_t>(value >> 64);
        return w;
    }

    bool IsZero() const {
        return std::all_of(limbs.begin(), limbs.end(), [](uint64_t l) { return l == 0; });
    }
    bool IsOdd() const { return (limbs[0] & 1) != 0; }
    // Bits 64 to 95 sit in the low half of limbs[1], so its upper half must be zero along with the
    // two top limbs.
    bool FitsIn96Bits() const { return limbs[3] == 0 && limbs[2] == 0 && (limbs[1] >> 32) == 0; }
    // Ignores the two top limbs; Normalize calls it once FitsIn96Bits holds, so nothing is lost
    // there.
    U128 Low128() const { return (static_cast<U128>(limbs[1]) << 64) | limbs[0]; }

    // Multiplies by a small factor; the caller keeps the product within 256 bits.
    void MultiplyBy(uint64_t factor) {
        U128 carry = 0;
        for (uint64_t& limb : limbs) {
            // Cannot overflow 128 bits: (2^64-1)^2 plus a carry of at most 2^64-1 is still below
            // 2^128.
            const U128 product = static_cast<U128>(limb) * factor + carry;
            limb = static_cast<uint64_t>(product);
            carry = product >> 64;
        }
    }

    // Divides by a small divisor and returns the remainder.
    uint64_t DivideBy(uint64_t divisor) {
        U128 remainder = 0;
        // Long division from the top limb down. The remainder stays below the divisor, so each
        // partial quotient fits in one limb. The divisor must not be zero.
        for (int i = 3; i >= 0; --i) {
            const U128 current = (remainder << 64) | limbs[i];
            limbs[i] = static_cast<uint64_t>(current / divisor);
            remainder = current % divisor;
        }
        return static_cast<uint64_t>(remainder);
    }

    void Add(const Wide& other) {
        U128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const U128 sum = static_cast<U128>(limbs[i]) + other.limbs[i] + carry;
            limbs[i] = static_cast<uint64_t>(sum);
            carry = sum >> 64;
        }
    }

    // this - other, for this >= other.
    void Subtract(const Wide& other) {
        uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t a = limbs[i];
            const uint64_t b = other.limbs[i];
            const uint64_t difference = a - b - borrow;
            // With equal limbs an incoming borrow still makes the difference wrap, hence the
            // second test. Example: limbs {0, 1} minus {1, 0} wraps limb 0 to 2^64-1 and borrows,
            // leaving limb 1 at 1-0-1 = 0.
            borrow = (a < b || (a == b && borrow)) ? 1 : 0;
            limbs[i] = difference;
        }
    }

    static int Compare(const Wide& a, const Wide& b) {
        for (int i = 3; i >= 0; --i) {
            if (a.limbs[i] != b.limbs[i])
                return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
        return 0;
    }

    // Schoolbook multiplication on 64-bit halves: a0*b0 + (a0*b1 + a1*b0)*2^64 + a1*b1*2^128.
    static Wide Multiply(U128 a, U128 b) {
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        Wide result = From(static_cast<U128>(a0) * b0);
        // Kept as a Wide because the sum of the two cross products can need 129 bits; the extra
        // bit lands in limbs[2] and is carried into the shifted value.
        Wide middle = From(static_cast<U128>(a0) * b1);
        middle.Add(From(static_cast<U128>(a1) * b0));
        // Shift the middle terms up by 64 bits.
        Wide shifted;
        shifted.limbs = {0, middle.limbs[0], middle.limbs[1], middle.limbs[2]};
        result.Add(shifted);
        Wide high;
        const U128 top = static_cast<U128>(a1) * b1;
        high.limbs = {0, 0, static_cast<uint64_t>(top), static_cast<uint64_t>(top >> 64)};
        result.Add(high);
        return result;
    }
};

void ScaleUp(Wide& value, int places) {
    for (int i = 0; i < places; ++i)
        value.MultiplyBy(10);
}

std::string CoefficientDigits(U128 value) {
    if (value == 0)
        return "0";
    std::string digits;
    while (value != 0) {
        // Remainders come out least significant first, which is why the string is reversed at the
        // end.
        digits += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace

// Builds decimals from exact intermediate results.
class DecimalAccess {
public:
    // Drops places until the value fits 96 bits and 28 places, rounding ties to even;
    // `sticky` says non-zero digits were already dropped below the value.
    static std::optional<Decimal> Normalize(Wide value, int scale, bool negative,
                                            bool sticky = false) {
        // Usually one pass is enough. Rounding up can carry a full 96-bit coefficient to 2^96,
        // which no longer fits, so the check runs again and drops one more place.
        for (;;) {
            if (value.FitsIn96Bits() && scale <= Decimal::MaxScale)
                break;
            bool dropped = false;
            uint64_t lastDigit = 0;
            while (!value.FitsIn96Bits() || scale > Decimal::MaxScale) {
                // The value is still too wide and has no decimal places left to give up, so it is
                // out of range. Dropping an integer digit here would change the magnitude.
                if (scale == 0)
                    return std::nullopt;
                // The previously dropped digit now lies below the new rounding digit, so it
                // matters just as "something non-zero follows".
                if (dropped)
                    sticky = sticky || lastDigit != 0;
                lastDigit = value.DivideBy(10);
                dropped = true;
                --scale;
            }
            // Coefficient 15 at scale 29 leaves 1 with last digit 5: a tie, and 1 is odd, so it
            // becomes 2. Coefficient 5 at scale 29 leaves an even 0 and stays 0. Coefficient 251
            // at scale 30 drops 1, then 5, leaving 2; the sticky 1 puts it above the tie, so it
            // becomes 3.
            const bool roundUp = lastDigit > 5 || (lastDigit == 5 && (sticky || value.IsOdd()));
            sticky = false;
            if (roundUp)
                value.Add(Wide::From(1));
        }
        return Decimal(value.Low128(), scale, negative);
    }

    static Decimal Require(std::optional<Decimal> value) {
        if (!value)
            throw std::overflow_error(OverflowMessage);
        return *value;
    }

    // Rewrites the coefficient for a larger scale: 1.5 at scale 3 gives 1500. The requested scale
    // must not be below d's own, since ScaleUp does nothing for a negative count. A 96-bit
    // coefficient times 10^28 needs about 190 bits, so it fits.
    static Wide Aligned(const Decimal& d, int scale) {
        Wide w = Wide::From(d.coefficient_);
        ScaleUp(w, scale - d.scale_);
        return w;
    }

    // Works on sign and magnitude: equal signs add, different signs subtract the smaller magnitude
    // from the larger and take the larger one's sign. Example: 1.5 - 2.25 aligns to 150 and 225,
    // b's sign flips to negative, and 225-150 = 75 at scale 2 gives -0.75.
    static Decimal Add(const Decimal& a, const Decimal& b, bool subtract) {
        const bool bNegative = subtract ? !b.negative_ : b.negative_;
        const int scale = std::max(a.scale_, b.scale_);
        Wide x = Aligned(a, scale);
        const Wide y = Aligned(b, scale);
        bool negative = a.negative_;
        if (a.negative_ == bNegative) {
            x.Add(y);
        } else if (Wide::Compare(x, y) >= 0) {
            x.Subtract(y);
        } else {
            Wide r = y;
            r.Subtract(x);
            x = r;
            negative = bNegative;
        }
        return Require(Normalize(x, scale, negative));
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        // The product has at most 192 bits and a scale of up to 56; Normalize brings both back
        // into range.
        return Require(Normalize(Wide::Multiply(a.coefficient_, b.coefficient_),
                                 a.scale_ + b.scale_, a.negative_ != b.negative_));
    }

    static std::strong_ordering Compare(const Decimal& a, const Decimal& b) {
        // Signs alone decide here because the Decimal constructors never leave zero marked
        // negative; otherwise 0 and -0 would compare as different.
        if (a.negative_ != b.negative_) {
            return a.negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
        }
        const int scale = std::max(a.scale_, b.scale_);
        const int magnitude = Wide::Compare(Aligned(a, scale), Aligned(b, scale));
        // Among negatives the larger magnitude is the smaller number.
        const int signedResult = a.negative_ ? -magnitude : magnitude;
        return signedResult < 0   ? std::strong_ordering::less
               : signedResult > 0 ? std::strong_ordering::greater
                                  : std::strong_ordering::equal;
    }

    static std::optional<Decimal> Parse(std::string_view text) {
        // A fixed character list keeps parsing independent of the C locale.
        auto isSpace = [](char c) {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
        };
        while (!text.empty() && isSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back()))
            text.remove_suffix(1);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        // 75 digits always fit in 256 bits; digits after that only matter for rounding.
        constexpr int MaxKeptDigits = 75;
        Wide value;
        int keptDigits = 0;
        int scale = 0;
        bool sticky = false;
        bool anyDigit = false;
        bool inFraction = false;
        for (char c : text) {
            if (c == '.' && !inFraction) {
                inFraction = true;
                continue;
            }
            if (c < '0' || c > '9')
                return std::nullopt;
            anyDigit = true;
            const int digit = c - '0';
            // Zeros after the point are not skipped, since they count towards the scale: "0.05"
            // must end as coefficient 5, scale 2.
            if (keptDigits == 0 && digit == 0 && !inFraction)
                continue;  // leading zeros
            if (keptDigits < MaxKeptDigits) {
                value.MultiplyBy(10);
                value.Add(Wide::From(static_cast<U128>(digit)));
                // Zeros before the first significant digit do not use up the digit budget, however
                // many there are.
                if (keptDigits > 0 || digit != 0)
                    ++keptDigits;
                if (inFraction)
                    ++scale;
            } else if (inFraction) {
                // The scale stays as it is, because this digit never entered the value. Sticky is
                // set only after 75 significant digits, too many for 96 bits, so Normalize is sure
                // to drop digits and use it.
                sticky = sticky || digit != 0;
            } else {
                return std::nullopt;  // far too many integer digits
            }
        }
        // Rejects empty text, a lone sign and a lone point; "5." and ".5" both pass.
        if (!anyDigit)
            return std::nullopt;
        return Normalize(value, scale, negative, sticky);
    }

    static detail::NumberBuffer Digits(const Decimal& d) {
        detail::NumberBuffer n;
        n.kind = detail::NumberKind::Decimal;
        n.negative = d.negative_;
        if (d.coefficient_ != 0) {
            n.digits = CoefficientDigits(d.coefficient_);
            // Here the scale is the position of the point counted from the first digit, so it is
            // taken before trailing zeros go. 15.00 gives "1500" and 4-2 = 2, then "15"; 0.05
            // gives "5" and 1-2 = -1.
            n.scale = static_cast<int>(n.digits.size()) - d.scale_;
            while (n.digits.back() == '0')
                n.digits.pop_back();
        }
        return n;
    }

    static std::string Text(const Decimal& d) {
        std::string digits = CoefficientDigits(d.coefficient_);
        const std::size_t scale = d.scale_;
        if (scale > 0) {
            // Pads so that one digit remains before the point: coefficient 5 at scale 2 becomes
            // "005", then "0.05".
            if (digits.size() <= scale)
                digits.insert(0, scale + 1 - digits.size(), '0');
            digits.insert(digits.size() - scale, 1, '.');
        }
        return d.negative_ ? "-" + digits : digits;
    }

    static Decimal Negate(const Decimal& d) {
        // The constructor clears the sign of a zero coefficient, so negating zero gives plain
        // zero.
        return Decimal(d.coefficient_, d.scale_, !d.negative_);
    }
};

Decimal Decimal::Parse(std::string_view text) {
    std::optional<Decimal> value = TryParse(text);
    if (!value) {
        throw std::invalid_argument("Not a decimal number: \"" + std::string(text) + "\"");
    }
    return *value;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    return DecimalAccess::Parse(text);
}

std::string Decimal::ToString() const {
    return DecimalAccess::Text(*this);
}

std::optional<std::string> Decimal::TryToString(std::string_view format) const {
    return TryToString(format, CultureInfo::InvariantCulture());
}

std::optional<std::string> Decimal::TryToString(std::string_view format,
                                                const CultureInfo& culture) const {
    // These formats bypass FormatDigits because Digits strips trailing zeros, while this text has
    // to keep them.
    if (format.empty() || format == "G" || format == "g") {
        std::string text = ToString();
        // The shortest text has no groups; only its point follows the culture.
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, culture.NumberDecimalSeparator());
        return text;
    }
    return detail::FormatDigits(DecimalAccess::Digits(*this), format, culture);
}

std::string Decimal::ToString(std::string_view format) const {
    std::optional<std::string> text = TryToString(format);
    if (!text)
        throw std::invalid_argument("Bad numeric format: \"" + std::string(format) + "\"");
    return *text;
}

double Decimal::ToDouble() const {
    const std::string text = ToString();
    double value = 0;
    // The text always has a dot as its point, which from_chars expects in any locale. Non-zero
    // magnitudes run from 1e-28 to about 7.9e28, well inside double's range, so the error result
    // is not needed.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal Decimal::operator-() const {
    return DecimalAccess::Negate(*this);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Add(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Add(a, b, true);
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Multiply(a, b);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Compare(a, b);
}

}  // namespace core
