// The conversion helpers of Utils: bytes and text, hexadecimal, Unix times, fixed point.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/TimeUtility.h"
#include "core/Utils.h"

namespace core {

namespace {

// Written by ToString for each broken sequence; AppendUtf8 encodes it as the three bytes EF BF BD.
constexpr char32_t ReplacementCharacter = 0xFFFD;

// The first byte marks the length and each following byte carries six bits: U+00E9 becomes C3 A9.
// The value is not checked here, so callers must pass a valid code point, as ToString does with
// decoded characters or the replacement.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at `pos` and advances past it. An invalid sequence yields nothing
// and advances past its longest valid-looking start (at least one byte), so each broken
// sequence is replaced once.
bool DecodeUtf8(std::span<const uint8_t> bytes, std::size_t& pos, char32_t& out) {
    // Needs pos < bytes.size(); both callers' loops guarantee it.
    const uint8_t lead = bytes[pos];
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    int length = 0;
    char32_t value = 0;
    // These bounds apply to the second byte only. Raising low after E0 or F0 refuses values that
    // fit a shorter form, and lowering high after F4 refuses values above U+10FFFF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only start an overlong form. They fall to the last
    // branch with stray continuation bytes and F5 to FF, which skips a single byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        ++pos;
        return false;
    }
    std::size_t next = pos + 1;
    for (int i = 1; i < length; ++i, ++next) {
        if (next >= bytes.size()) {
            // Text cut off in mid-character moves pos to the end, so the remainder counts as one
            // broken sequence.
            pos = next;
            return false;
        }
        const uint8_t b = bytes[next];
        const uint8_t min = i == 1 ? low : 0x80;
        const uint8_t max = i == 1 ? high : 0xBF;
        if (b < min || b > max) {
            // The offending byte is not consumed and is read again as a possible lead: E2 82 41
            // yields one failure, then "A".
            pos = next;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (b & 0x3F);
    }
    pos = next;
    out = value;
    return true;
}

std::string_view TrimWhiteSpace(std::string_view s) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    // Plain comparisons do not depend on the locale and accept negative char values, which
    // std::isspace does not.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Prefixes are removed before trimming, so " 0xff " becomes " ff ", then "ff", then 255. Parsing
// into 64 bits lets "100000000" be read as 4294967296 and refused by the last range check; text
// too long even for 64 bits is caught by the from_chars error.
uint32_t ParseHex(std::string_view hex) {
    const std::string digits = Utils::DeleteHexPrefix(hex);
    const std::string_view text = TrimWhiteSpace(digits);
    if (text.empty())
        throw std::invalid_argument("Hexadecimal text is empty");
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("Hexadecimal value does not fit in 32 bits: " + std::string(hex));
    // from_chars stops at the first character that is not a digit, so the end must be compared as
    // well. "12g" would otherwise pass as 0x12, and "0Xff", whose capital X is not removed as a
    // prefix, as 0.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
        text.front() == '+')
        throw std::invalid_argument("Not a hexadecimal number: " + std::string(hex));
    if (value > std::numeric_limits<uint32_t>::max())
        throw std::out_of_range("Hexadecimal value does not fit in 32 bits: " + std::string(hex));
    return static_cast<uint32_t>(value);
}

// Truncates toward zero and keeps the low 16 bits; NaN gives 0.
int16_t TruncateTo16Bits(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.0e18;  // well inside int64, so the cast below is defined
    // Infinities are brought into range here too; NaN has to be handled earlier because clamp does
    // not remove it.
    const double clamped = std::clamp(value, -limit, limit);
    const auto whole = static_cast<int64_t>(clamped);
    // Going through unsigned types keeps the low bits of a negative number's two's complement:
    // -1.5 gives -1, and 40000 wraps to 40000 - 65536 = -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(whole) & 0xFFFF));
}

// This epoch carries no kind, which ToDateTime passes on to its results. FromUtcTime builds its
// own epoch value marked as UTC.
const DateTime& UnixEpoch() {
    static const DateTime epoch(DateTime::UnixEpochTicks);
    return epoch;
}

}  // namespace

std::vector<uint8_t> Utils::ToByteArray(std::string_view text) {
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                         text.size());
    std::vector<uint8_t> out;
    // Decoding never yields more characters than there are bytes, so this capacity is enough.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t c = 0;
        if (!DecodeUtf8(bytes, pos, c))
            throw std::invalid_argument("Text is not valid UTF-8");
        // U+00E9 arrives as the two bytes C3 A9 and leaves as the single byte E9. ToString expects
        // UTF-8, so it does not turn such a byte back into the character.
        if (c > 0xFF)
            throw std::invalid_argument("Character above 255 cannot be written as one byte");
        out.push_back(static_cast<uint8_t>(c));
    }
    return out;
}

std::string Utils::ToString(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        char32_t c = 0;
        AppendUtf8(out, DecodeUtf8(bytes, pos, c) ? c : ReplacementCharacter);
    }
    return out;
}

std::string Utils::ToHexString(int32_t value) {
    return ToHexString(static_cast<uint32_t>(value));
}

std::string Utils::ToHexString(uint32_t value) {
    // Eight digits hold any 32-bit value, so to_chars cannot run out of room. It writes no
    // terminator, hence the length taken from result.ptr.
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, 16);
    return std::string(buffer, result.ptr);
}

std::string Utils::DeleteHexPrefix(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass from left to right, with prefixes removed in mid-text too: "0x120x34" gives "1234".
    // The output is not scanned again, so "00xx" gives "0x".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '0' && i + 1 < text.size() && text[i + 1] == 'x') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

int32_t Utils::ToInt(std::string_view hex) {
    return static_cast<int32_t>(ParseHex(hex));
}

uint32_t Utils::ToUInt(std::string_view hex) {
    return ParseHex(hex);
}

DateTime Utils::ToDateTime(double unixSeconds) {
    return UnixEpoch().AddSeconds(unixSeconds);
}

DateTime Utils::ToDateTime(int64_t unixSeconds) {
    // Keeps the multiplication below within 64 bits. The bound does not count the epoch's own
    // offset, so the final date's range is left to AddTicks.
    constexpr int64_t limit = DateTime::MaxTicks / TimeSpan::TicksPerSecond;
    if (unixSeconds > limit || unixSeconds < -limit)
        throw std::out_of_range("Unix time out of the calendar's range");
    return UnixEpoch().AddTicks(unixSeconds * TimeSpan::TicksPerSecond);
}

int32_t Utils::ToUtcTime(DateTime time) {
    // The division truncates toward zero: half a second before 1970 gives 0, and one and a half
    // seconds before gives -1.
    const int64_t seconds =
        (time.ToUniversalTime().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("Unix time does not fit in 32 bits");
    return static_cast<int32_t>(seconds);
}

int32_t Utils::ToUtcTime(int32_t unixSeconds) {
    // ToDateTime returns a time without a kind, which the other overload takes as local. Where
    // local time is two hours ahead of UTC, 7200 becomes 02:00 local and returns 0.
    return ToUtcTime(ToDateTime(unixSeconds));
}

DateTime Utils::FromUtcTime(int32_t unixSeconds) {
    // Widening to 64 bits before multiplying avoids overflow, and the UTC kind tells ToLocalTime
    // what it is converting from.
    const DateTime utc(DateTime::UnixEpochTicks + int64_t{unixSeconds} * TimeSpan::TicksPerSecond,
                       DateTimeKind::Utc);
    return utc.ToLocalTime();
}

int32_t Utils::DayCount() {
    // Now() is local time, so the count goes up at local midnight, not at midnight UTC.
    return static_cast<int32_t>((TimeUtility::Now().Ticks() - DateTime::UnixEpochTicks) /
                                TimeSpan::TicksPerDay);
}

int32_t Utils::CurrentUtcTime() {
    return TimeUtility::UnixNow();
}

int32_t Utils::GetIntervalGetStaCount(int32_t unixTimeStamp, int32_t resetTime, int32_t currentSta,
                                      int32_t maxSta) {
    // Returning here also ensures that room below is not negative, as clamp requires. A resetTime
    // of 0 or less is therefore reported only when the count is not above the cap.
    if (maxSta < currentSta)
        return currentSta;
    if (resetTime <= 0)
        throw std::invalid_argument("resetTime must be a positive number of seconds");
    // Taken in double, since the difference of two 32-bit times can overflow an int.
    const double elapsed = static_cast<double>(CurrentUtcTime()) - unixTimeStamp;
    // With 250 seconds elapsed and a resetTime of 60 this is 4. A count of 3 then becomes 7 under
    // a cap of 10, but 5 under a cap of 5, where room is 2.
    const double refilled = std::trunc(elapsed / resetTime);
    const double room = static_cast<double>(maxSta) - currentSta;
    return currentSta + static_cast<int32_t>(std::clamp(refilled, 0.0, room));
}

std::string Utils::XOR_EncryptDecrypt(std::string_view text, std::string_view key) {
    if (key.empty())
        throw std::invalid_argument("XOR key is empty");
    // The result has the text's length but may contain zero bytes or invalid UTF-8, so it must be
    // handled by length and not as a C string.
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

int16_t Utils::FloatToShort(float value) {
    // The product is taken in float, as stored: 0.29f x 100 is 29, not 28.999...
    return TruncateTo16Bits(value * 100.0f);
}

// The representable range is -327.68 to 327.67 in steps of 0.01.
float Utils::ShortToFloat(int16_t value) {
    return static_cast<float>(value) / 100.0f;
}

int16_t Utils::FloatToShotNoPoint(float value) {
    return TruncateTo16Bits(value);
}

float Utils::ShortToFloatNoPoint(int16_t value) {
    return static_cast<float>(value);
}

}  // namespace core
