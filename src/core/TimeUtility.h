#pragma once

#include <functional>
#include <string>

#include "core/DateTime.h"
#include "core/TimeSpan.h"

namespace core {

// The day rules of the meta-game and the clock texts. Every rule works on the device's
// local wall clock with no time-zone conversion: a day runs from local midnight to local
// midnight, the ticks of a date and time are read as they are whatever its kind.
class TimeUtility {
public:
    TimeUtility() = delete;

    // The current local date and time (kind Local), or what the test clock returns.
    static DateTime Now();
    static void SetClockForTests(std::function<DateTime()> clock);
    static void ResetClock();

    // The length of a day for the bucket rules (IsSameDay, IsNextDay, CeilToMidNight,
    // CeilToDayOfWeek); exactly one day unless changed. A length that is not positive
    // throws std::invalid_argument.
    static TimeSpan OneDay();
    static void SetOneDay(TimeSpan oneDay);
    static void ResetOneDay();

    // True when b lies in the OneDay-long bucket that holds a.
    static bool IsSameDay(DateTime a, DateTime b);
    // True when b lies in the bucket right after a's.
    static bool IsNextDay(DateTime a, DateTime b);
    // Calendar dates from a's date to b's date (negative when b is earlier).
    static int DaysSpan(DateTime a, DateTime b);
    // Today at 06:00:00 local time, when the gacha boxes refresh.
    static DateTime FreshGachBoxDateTime();
    // True when a and b fall on the same calendar date.
    static bool IsSameDayTimeSpan(DateTime a, DateTime b);
    // Whole seconds from 1970-01-01 00:00:00 UTC to now.
    static int UnixNow();
    // t rounded up to the next multiple of OneDay (t itself at exactly midnight), no kind.
    static DateTime CeilToMidNight(DateTime t);
    // The first midnight at or after t that falls on the weekday.
    static DateTime CeilToDayOfWeek(DateTime t, DayOfWeek weekday);
    // t without its fraction of a second, same kind.
    static DateTime TruncateMillisecond(DateTime t);
    // 1970-01-01 00:00:00, no kind.
    static DateTime BattleGachaBoxInitDate();

    // Clock texts of a number of seconds, from the components of that span: seconds 0..59,
    // minutes 0..59, hours 0..23; larger units are dropped. For a negative count every
    // component carries its own minus sign: -65 gives "-01:-05".
    static std::string Seconds2MinuteSecondFormat(int seconds);  // "05:07"
    static std::string Seconds2HourMinuteFormat(int seconds);    // "01小时05分钟07秒"
    static std::string Seconds2HourMinuteFormat2(int seconds);   // "01:05:07"
    // Only the parts above zero: "1小时", "05分钟07秒", "" for zero.
    static std::string Seconds2HourMinuteFormat3(int seconds);
};

}  // namespace core
