/*
 * Answers day and week questions about dates and turns second counts into display text. Two
 * function-local statics hold the shared state: an optional clock that replaces the system one in
 * Now, and the bucket length. DaysSpan and IsSameDayTimeSpan use the fixed calendar day instead,
 * so SetOneDay does not affect them.
 */
#include "core/TimeUtility.h"

#include <stdexcept>
#include <utility>

#include "core/Format.h"

namespace core {
namespace {

std::function<DateTime()>& Clock() {
    static std::function<DateTime()> clock;
    return clock;
}

TimeSpan& OneDayValue() {
    static TimeSpan oneDay = TimeSpan::FromTicks(TimeSpan::TicksPerDay);
    return oneDay;
}

// Where b lies relative to the OneDay bucket holding a: 0 for the same bucket, 1 for the
// next one, anything else otherwise.
int64_t BucketOffset(DateTime a, DateTime b) {
    const int64_t day = OneDayValue().Ticks();
    const int64_t start = a.Ticks() / day * day;
    // With one-day buckets, a at Monday 23:00 and b at Tuesday 01:00 are 25 hours apart counted
    // from Monday 00:00, so the offset is 1.
    const int64_t distance = b.Ticks() - start;
    // Integer division truncates toward zero, so without this test a b shortly before the bucket
    // would give 0 and pass as the same day.
    if (distance < 0)
        return -1;
    return distance / day;
}

TimeSpan SpanOfSeconds(int seconds) {
    return TimeSpan(0, 0, seconds);
}

}  // namespace

DateTime TimeUtility::Now() {
    const std::function<DateTime()>& clock = Clock();
    return clock ? clock() : DateTime::NowLocal();
}

void TimeUtility::SetClockForTests(std::function<DateTime()> clock) {
    Clock() = std::move(clock);
}

void TimeUtility::ResetClock() {
    Clock() = nullptr;
}

TimeSpan TimeUtility::OneDay() {
    return OneDayValue();
}

void TimeUtility::SetOneDay(TimeSpan oneDay) {
    // The bucket rules divide by this length, so zero must never be stored.
    if (oneDay.Ticks() <= 0)
        throw std::invalid_argument("The length of a day must be positive");
    OneDayValue() = oneDay;
}

void TimeUtility::ResetOneDay() {
    OneDayValue() = TimeSpan::FromTicks(TimeSpan::TicksPerDay);
}

bool TimeUtility::IsSameDay(DateTime a, DateTime b) {
    return BucketOffset(a, b) == 0;
}

bool TimeUtility::IsNextDay(DateTime a, DateTime b) {
    return BucketOffset(a, b) == 1;
}

int TimeUtility::DaysSpan(DateTime a, DateTime b) {
    // Each side is cut to whole days before subtracting, so 23:59 to 00:01 the next day counts as
    // 1.
    return static_cast<int>(b.Ticks() / TimeSpan::TicksPerDay - a.Ticks() / TimeSpan::TicksPerDay);
}

DateTime TimeUtility::FreshGachBoxDateTime() {
    // Read once, so year, month and day belong to the same moment even around midnight.
    const DateTime now = Now();
    return DateTime(now.Year(), now.Month(), now.Day(), 6, 0, 0, DateTimeKind::Local);
}

bool TimeUtility::IsSameDayTimeSpan(DateTime a, DateTime b) {
    // Dates are whole days apart, so "less than one day apart" means the same date.
    return (a.Date() - b.Date()).Duration() < TimeSpan::FromTicks(TimeSpan::TicksPerDay);
}

int TimeUtility::UnixNow() {
    const DateTime utc = Now().ToUniversalTime();
    return static_cast<int>((utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
}

DateTime TimeUtility::CeilToMidNight(DateTime t) {
    const int64_t day = OneDayValue().Ticks();
    const int64_t remainder = t.Ticks() % day;
    if (remainder == 0)
        return DateTime(t.Ticks());
    return DateTime(t.Ticks()).AddTicks(day - remainder);
}

DateTime TimeUtility::CeilToDayOfWeek(DateTime t, DayOfWeek weekday) {
    const DateTime midnight = CeilToMidNight(t);
    int days = static_cast<int>(weekday) - static_cast<int>(midnight.DayOfWeek());
    // A weekday two places earlier gives -2 and so 5 days forward; the same weekday gives 0 and
    // returns midnight itself.
    if (days < 0)
        days += 7;
    // OneDay can be set to a huge length, so the product is taken in 128 bits and bounded before
    // it is narrowed.
    const __int128 ticks = static_cast<__int128>(days) * OneDayValue().Ticks();
    if (ticks > DateTime::MaxTicks)
        throw std::out_of_range("The day lies beyond the calendar");
    return midnight.AddTicks(static_cast<int64_t>(ticks));
}

DateTime TimeUtility::TruncateMillisecond(DateTime t) {
    return DateTime(t.Ticks() - t.Ticks() % TimeSpan::TicksPerSecond, t.Kind());
}

DateTime TimeUtility::BattleGachaBoxInitDate() {
    return DateTime(1970, 1, 1);
}

std::string TimeUtility::Seconds2MinuteSecondFormat(int seconds) {
    // 3725 seconds is 1:02:05 and gives "02:05".
    const TimeSpan span = SpanOfSeconds(seconds);
    return Format("{0:D2}:{1:D2}", span.Minutes(), span.Seconds());
}

std::string TimeUtility::Seconds2HourMinuteFormat(int seconds) {
    const TimeSpan span = SpanOfSeconds(seconds);
    return Format("{0:D2}小时{1:D2}分钟{2:D2}秒", span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeUtility::Seconds2HourMinuteFormat2(int seconds) {
    const TimeSpan span = SpanOfSeconds(seconds);
    return Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

// Zero parts vanish even in the middle: 3605 gives "1小时05秒". A negative count gives "", as no
// component is above zero.
std::string TimeUtility::Seconds2HourMinuteFormat3(int seconds) {
    const TimeSpan span = SpanOfSeconds(seconds);
    const std::string hours = span.Hours() > 0 ? Format("{0}", span.Hours()) + "小时" : "";
    const std::string minutes = span.Minutes() > 0 ? Format("{0:D2}", span.Minutes()) + "分钟" : "";
    const std::string secondsText =
        span.Seconds() > 0 ? Format("{0:D2}", span.Seconds()) + "秒" : "";
    return Format("{0}{1}{2}", hours, minutes, secondsText);
}

}  // namespace core
