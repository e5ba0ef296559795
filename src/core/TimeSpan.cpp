/*
 * Builds, combines, prints and parses spans held as one signed 64-bit tick count. Whole-unit
 * constructors and the parser compute in 128 bits and check the range before narrowing, fractional
 * factories go through a double, and the operators use overflow-checked arithmetic, so a result
 * that does not fit is reported instead of wrapping. ToString writes text that TryParse reads back
 * to the same ticks, and Parse is TryParse with an exception in place of nullopt.
 */
#include "core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace core {
namespace {

constexpr const char* OverflowMessage = "TimeSpan overflowed because the duration is too long.";

// Takes 128 bits because the callers' products can pass 64: 20,000,000 days is about 1.7e19 ticks,
// beyond the limit of about 9.2e18, and throws here.
int64_t RequireTicks(__int128 ticks) {
    if (ticks < INT64_MIN || ticks > INT64_MAX)
        throw std::out_of_range(OverflowMessage);
    return static_cast<int64_t>(ticks);
}

TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    }
    // Halves round away from zero, so 2.5 ticks becomes 3 and -2.5 becomes -3.
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 as a double; anything at or beyond it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    // Must come before the cast, since converting a double outside the int64_t range is undefined.
    // Infinities are caught here too.
    if (!(ticks > -Limit && ticks < Limit))
        throw std::overflow_error(OverflowMessage);
    return TimeSpan(static_cast<int64_t>(ticks));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1..maxDigits digits at `pos`.
std::optional<int64_t> ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    const std::size_t start = pos;
    int64_t value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // One digit too many fails the whole read instead of stopping early: "123" with a limit of
        // 2 is rejected, not read as 12. The limits used here, 8 at most, also keep value far from
        // overflow.
        if (pos - start >= maxDigits)
            return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    return value;
}

}  // namespace

// Units are summed with their signs before the range check, so 1 hour and -1 minute make 59
// minutes.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(RequireTicks((static_cast<__int128>(hours) * 3600 + minutes * 60LL + seconds) *
                          TicksPerSecond)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(RequireTicks(
          ((static_cast<__int128>(days) * 86400 + hours * 3600LL + minutes * 60LL + seconds) *
               1000 +
           milliseconds) *
          TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
    // MinValue has no positive counterpart, so the negation throws for it.
    return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN)
        throw std::overflow_error(OverflowMessage);
    return TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a.ticks_, b.ticks_, &sum))
        throw std::overflow_error(OverflowMessage);
    return TimeSpan(sum);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks_, b.ticks_, &difference)) {
        throw std::overflow_error(OverflowMessage);
    }
    return TimeSpan(difference);
}

// Splits the magnitude and writes the sign once in front: -65 seconds gives "-00:01:05".
std::string TimeSpan::ToString() const {
    std::string out;
    // Negating in unsigned arithmetic gives MinValue its magnitude of 2^63, which a signed
    // negation could not hold.
    const uint64_t magnitude =
        ticks_ < 0 ? uint64_t{0} - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0)
        out += '-';
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    if (days != 0)
        out += std::to_string(days) + '.';
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                  static_cast<int>(rest / TicksPerMinute % 60),
                  static_cast<int>(rest / TicksPerSecond % 60));
    out += buffer;
    const uint64_t fraction = rest % TicksPerSecond;
    if (fraction != 0) {
        // The remainder is already in units of 1e-7 second, so seven zero-padded digits print it
        // exactly: half a second is 5,000,000 and gives ".5000000".
        std::snprintf(buffer, sizeof buffer, ".%07d", static_cast<int>(fraction));
        out += buffer;
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++pos;

    // Eight digits cover the largest day count, 10675199. Whether this number means days or hours
    // depends on the character after it.
    const std::optional<int64_t> first = ReadNumber(text, pos, 8);
    if (!first)
        return std::nullopt;
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fraction = 0;
    // A lone number is days: "3" is three days, while "3:00" is three hours.
    if (pos == text.size()) {
        days = *first;
    } else {
        std::optional<int64_t> hourValue = first;
        if (text[pos] == '.') {
            days = *first;
            ++pos;
            hourValue = ReadNumber(text, pos, 2);
        } else if (*first > 99) {
            return std::nullopt;
        }
        // Minutes are required once hours are given, so "1.5" fails here: 5 is read as the hours
        // and no colon follows.
        if (!hourValue || pos >= text.size() || text[pos] != ':')
            return std::nullopt;
        hours = *hourValue;
        ++pos;
        const std::optional<int64_t> minuteValue = ReadNumber(text, pos, 2);
        if (!minuteValue)
            return std::nullopt;
        minutes = *minuteValue;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            const std::optional<int64_t> secondValue = ReadNumber(text, pos, 2);
            if (!secondValue)
                return std::nullopt;
            seconds = *secondValue;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const std::size_t start = pos;
                const std::optional<int64_t> fractionValue = ReadNumber(text, pos, 7);
                if (!fractionValue)
                    return std::nullopt;
                fraction = *fractionValue;
                // Scales a short fraction up to ticks: ".5" is read as 5 with one digit, and six
                // multiplications make it 5,000,000.
                for (std::size_t digits = pos - start; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
        // Leftover characters fail here, as in "1:02:03x", together with components that have two
        // digits but are too large, such as "24:00".
        if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59)
            return std::nullopt;
    }
    const __int128 ticks = static_cast<__int128>(days) * TicksPerDay + hours * TicksPerHour +
                           minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
    // The negative side reaches one tick further, so "-10675199.02:48:05.4775808" parses to
    // MinValue while the same text without the minus sign is refused.
    if (ticks > static_cast<__int128>(INT64_MAX) + (negative ? 1 : 0))
        return std::nullopt;
    return TimeSpan(static_cast<int64_t>(negative ? -ticks : ticks));
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    std::optional<TimeSpan> span = TryParse(text);
    if (!span)
        throw std::invalid_argument("Not a time span: \"" + std::string(text) + "\"");
    return *span;
}

}  // namespace core
