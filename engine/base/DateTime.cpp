/*
 * Converts between a tick count and calendar fields, the system time zone, Unix time, a 64-bit
 * binary form and text. DateToTicks and Split are inverses that carry the calendar arithmetic, and
 * the constructors, field getters and month arithmetic rest on them. OffsetAtUtc and OffsetAtLocal
 * supply the zone offset; which one applies depends on whether the ticks at hand are UTC or
 * wall-clock time, and mixing them up shifts times near a clock change. Computed values go through
 * the tick-and-kind constructor, which checks the range before packing both into one word.
 */
#include "engine/base/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace Orvo {
namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
// Leap days are the excess over 365 per year: 400 * 365 + 97 = 146097, 100 * 365 + 24 = 36524 and
// 4 * 365 + 1 = 1461.
constexpr int64_t DaysPer400Years = 146097;
constexpr int64_t DaysPer100Years = 36524;
constexpr int64_t DaysPer4Years = 1461;
// 1970-01-01 lies 719162 days after 0001-01-01, times 864'000'000'000 ticks per day.
constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
// Bit 63 is also where DateTimeKind::Local (2) lands when shifted up by 62, so this one bit tells
// a local value from the other two kinds.
constexpr uint64_t LocalFlag = 0x8000'0000'0000'0000ull;
constexpr uint64_t KindMaskBits = 0xC000'0000'0000'0000ull;
// 2^62, one more than the tick bits can hold. It lies well above MaxTicks, which leaves ToBinary
// room to wrap negative ticks to the top of the range.
constexpr int64_t TicksCeiling = 0x4000'0000'0000'0000ll;

// Running day totals: for a month m counted from 1, entry m - 1 is the days before it and entry m
// minus entry m - 1 is its length. The 13th entry makes that work for December.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string("DateTime: ") + what);
}

int64_t CheckTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        OutOfRange("the ticks lie outside 0001-01-01 .. 9999-12-31");
    return ticks;
}

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        OutOfRange("the year, month or day is out of range");
    // The month must have been checked by now, since it indexes the table.
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        OutOfRange("the year, month or day is out of range");
    // Counts whole days before the date, with the leap days of the completed years only. For
    // 2000-03-01, y is 1999: 729635 + 499 - 19 + 4 = 730119, plus 60 days before March gives
    // 730179.
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        OutOfRange("the hour, minute or second is out of range");
    return (int64_t(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks, leaving n as the zero-based day of the year. For
// 2000-12-31 the day number 730484 gives y400 = 4 with 146096 left, y100 = 4 lowered to 3, y4 =
// 24, y1 = 4 lowered to 3 and n = 365, hence year 2000, day 366. Without the two corrections that
// date would land in the next year.
DateParts Split(int64_t ticks) {
    int64_t n = ticks / TicksPerDay;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    if (y100 == 4)
        y100 = 3; // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3; // the last day of a leap year
    n -= y1 * 365;
    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n + 1);
    const int* days = DateTime::IsLeapYear(parts.year) ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    // Stops by December at the latest, because n is below the year's length, which is the table's
    // last entry.
    while (n >= days[month])
        ++month;
    parts.month = month;
    parts.day = static_cast<int>(n - days[month - 1] + 1);
    return parts;
}

// Rounds toward negative infinity where C++ division truncates toward zero: -1 / 10 gives 0 with
// remainder -1, so the result becomes -1. Times before 1970 need this to fall into the right
// second.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The system zone's UTC offset in force at a UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcTicks - UnixEpochTicks, TicksPerSecond));
    std::tm local{};
    // A failed conversion counts as UTC rather than raising an error.
    if (!localtime_r(&seconds, &local))
        return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

// The system zone's UTC offset for a local wall-clock time. A time that occurs twice (clocks going back) or
// never (clocks going forward) takes the standard-time offset, so stored local dates keep their meaning.
int64_t OffsetAtLocal(int64_t localTicks) {
    DateParts parts = Split(localTicks);
    int64_t secondsOfDay = localTicks % TicksPerDay / TicksPerSecond;
    std::tm wall{};
    // The tm fields count years from 1900 and months from 0.
    wall.tm_year = parts.year - 1900;
    wall.tm_mon = parts.month - 1;
    wall.tm_mday = parts.day;
    wall.tm_hour = static_cast<int>(secondsOfDay / 3600);
    wall.tm_min = static_cast<int>(secondsOfDay / 60 % 60);
    wall.tm_sec = static_cast<int>(secondsOfDay % 60);
    // Reads the wall-clock time as if it were UTC, so subtracting the true UTC seconds later
    // yields the offset.
    int64_t localSeconds = FloorDiv(localTicks - UnixEpochTicks, TicksPerSecond);
    std::optional<int64_t> standard, daylight;
    // Standard time is tried first, so a time that occurs twice returns at once with the standard
    // offset. In a zone at +01:00 with summer time, a skipped 02:30 matches neither attempt and
    // falls through to the standard offset recorded on the first pass.
    for (int isDst : {0, 1}) {
        // mktime rewrites its argument, so each attempt starts from a fresh copy.
        std::tm attempt = wall;
        attempt.tm_isdst = isDst;
        attempt.tm_wday = -1; // mktime sets it on success; its result -1 is also a valid time
        std::time_t utc = std::mktime(&attempt);
        if (attempt.tm_wday == -1)
            continue;
        std::tm back{};
        // mktime quietly shifts a time whose tm_isdst does not fit the date. Converting back and
        // comparing the fields shows whether the attempt really names this wall-clock time.
        bool exact = localtime_r(&utc, &back) && back.tm_year == wall.tm_year && back.tm_mon == wall.tm_mon &&
                     back.tm_mday == wall.tm_mday && back.tm_hour == wall.tm_hour &&
                     back.tm_min == wall.tm_min && back.tm_sec == wall.tm_sec;
        int64_t offset = (localSeconds - int64_t(utc)) * TicksPerSecond;
        if (isDst == 0) {
            standard = offset;
            if (exact)
                return offset;
        } else if (exact) {
            daylight = offset;
        }
    }
    if (daylight)
        return *daylight;
    return standard.value_or(0);
}

DateTime AddScaled(const DateTime& date, double value, double millisPerUnit) {
    // NaN has to be caught here: it compares false with both limits below and would reach the
    // integer cast, where the behavior is undefined.
    if (std::isnan(value))
        OutOfRange("the amount to add is not a number");
    // The added half makes the truncating cast round half away from zero: 1.5 becomes 2.0 and
    // gives 2, -1.5 becomes -2.0 and gives -2.
    double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = double(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // Keeps the cast and the multiplication below from overflowing, and rejects infinities.
    // Whether the sum is a valid date is left to AddTicks.
    if (millis <= -maxMillis || millis >= maxMillis)
        OutOfRange("the amount to add is out of range");
    return date.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) {
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        OutOfRange("unknown kind");
    // Ticks fill bits 0-61 and the kind bits 62-63. The check guarantees that the ticks cannot
    // spill into the kind.
    data = uint64_t(CheckTicks(ticks)) | (uint64_t(kind) << KindShift);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second), kind) {}

// A bad millisecond throws from inside the initializer; the 0 after the comma just gives that
// branch a numeric type.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                   (millisecond >= 0 && millisecond < 1000
                        ? millisecond * TimeSpan::TicksPerMillisecond
                        : (OutOfRange("the millisecond is out of range"), 0)),
               kind) {}

DateTime DateTime::UnixEpoch() {
    return DateTime(UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, so the division drops the remainder below one tick.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(ticks + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

// The year check also serves DaysInMonth and DateToTicks, which call this before touching the
// tables. 1900 is not a leap year, 2000 is.
bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        OutOfRange("the year is out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        OutOfRange("the month is out of range");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

int64_t DateTime::ToBinary() const {
    if (Kind() != DateTimeKind::Local)
        return static_cast<int64_t>(data);
    // The offset of the wall-clock time turns it into the UTC instant that gets stored.
    int64_t stored = Ticks() - OffsetAtLocal(Ticks());
    // Local times in the first hours of year 1 can precede the minimum in UTC. At an offset of
    // +01:00, midnight on 0001-01-01 gives -36'000'000'000, stored as 2^62 minus that many ticks;
    // FromBinary undoes it.
    if (stored < 0)
        stored += TicksCeiling;
    return static_cast<int64_t>(uint64_t(stored) | LocalFlag);
}

DateTime DateTime::FromBinary(int64_t binary) {
    uint64_t bits = static_cast<uint64_t>(binary);
    // With the top bit clear, the shifted kind is 0 or 1, and the constructor checks the ticks.
    if ((bits & LocalFlag) == 0)
        return DateTime(static_cast<int64_t>(bits & TicksMask), static_cast<DateTimeKind>(bits >> KindShift));
    // Bit 62 is masked off too, so a value with both top bits set is read as Local.
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    // A UTC instant that was wrapped because it lay before year 1 (a local date near the minimum).
    if (ticks > TicksCeiling - TicksPerDay)
        ticks -= TicksCeiling;
    int64_t offset;
    // The instant may lie up to a day outside the range here, so the offset is looked up at the
    // nearest valid end.
    if (ticks < MinTicks)
        offset = OffsetAtUtc(MinTicks);
    else if (ticks > MaxTicks)
        offset = OffsetAtUtc(MaxTicks);
    else
        offset = OffsetAtUtc(ticks);
    ticks += offset;
    // A zone with a smaller offset than the writer's can leave the result below zero. One hour
    // before the minimum then becomes 23:00 on 0001-01-01.
    if (ticks < 0)
        ticks += TicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks)
        OutOfRange("the binary form holds ticks outside the valid range");
    return DateTime(ticks, DateTimeKind::Local);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    // Checked before the multiplication, which could otherwise overflow. The limits work out to
    // -62135596800 and 253402300799.
    if (seconds < minSeconds || seconds > maxSeconds)
        OutOfRange("the Unix time is out of range");
    return DateTime(seconds * TicksPerSecond + UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMillis = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMillis = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMillis || milliseconds > maxMillis)
        OutOfRange("the Unix time is out of range");
    return DateTime(milliseconds * TimeSpan::TicksPerMillisecond + UnixEpochTicks, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // One tick before the epoch gives -1, not 0, thanks to the floor.
    return FloorDiv(ToUniversalTime().Ticks() - UnixEpochTicks, TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTime().Ticks() - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

// This and the next three getters each run the full split again; code that needs several fields
// does better to call Split once.
int DateTime::Year() const {
    return Split(Ticks()).year;
}
int DateTime::Month() const {
    return Split(Ticks()).month;
}
int DateTime::Day() const {
    return Split(Ticks()).day;
}
int DateTime::DayOfYear() const {
    return Split(Ticks()).dayOfYear;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<Orvo::DayOfWeek>((Ticks() / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(Ticks() - Ticks() % TicksPerDay, Kind());
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local)
        return *this;
    int64_t ticks = Ticks() + OffsetAtUtc(Ticks());
    // Clamp at the ends rather than failing for dates near the minimum or maximum.
    if (ticks > MaxTicks)
        ticks = MaxTicks;
    if (ticks < MinTicks)
        ticks = MinTicks;
    return DateTime(ticks, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc)
        return *this;
    // Results beyond either end are clamped below, so such a date does not convert back exactly,
    // whereas ToBinary wraps it and keeps the instant.
    int64_t ticks = Ticks() - OffsetAtLocal(Ticks());
    if (ticks > MaxTicks)
        ticks = MaxTicks;
    if (ticks < MinTicks)
        ticks = MinTicks;
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(int64_t value) const {
    int64_t ticks = Ticks();
    // Compares against the room left on each side instead of adding first, since ticks + value
    // could overflow.
    if (value > MaxTicks - ticks || value < MinTicks - ticks)
        OutOfRange("the result lies outside 0001-01-01 .. 9999-12-31");
    return DateTime(ticks + value, Kind());
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, 3'600'000.0);
}
// A day is a flat 24 hours of ticks, so a local date keeps its clock time even across a clock
// change.
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000)
        OutOfRange("the number of months is out of range");
    DateParts parts = Split(Ticks());
    // Months are counted on one running axis. 2024-01-31 plus 1 month gives 24289, which splits
    // into 2024 and month 2, and the day is cut from 31 to 29. Minus 1 month gives 24287, which is
    // December 2023.
    int64_t index = int64_t(parts.year) * 12 + (parts.month - 1) + months;
    // The floor keeps the month within 1 to 12 even for a negative index, leaving the year check
    // to reject the result.
    int64_t year = FloorDiv(index, 12);
    int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999)
        OutOfRange("the result lies outside 0001-01-01 .. 9999-12-31");
    int day = std::min(parts.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToTicks(static_cast<int>(year), month, day) + Ticks() % TicksPerDay, Kind());
}

DateTime DateTime::AddYears(int years) const {
    // The limit keeps years * 12 within the 120000 months AddMonths accepts.
    if (years < -10000 || years > 10000)
        OutOfRange("the number of years is out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan value) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    if (value.Ticks() == INT64_MIN)
        OutOfRange("the result lies outside 0001-01-01 .. 9999-12-31");
    return AddTicks(-value.Ticks());
}

std::string DateTime::ToIsoString() const {
    DateParts parts = Split(Ticks());
    int64_t inDay = Ticks() % TicksPerDay;
    char buffer[64];
    int n =
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", parts.year, parts.month,
                      parts.day, Hour(), Minute(), Second(), static_cast<long long>(inDay % TicksPerSecond));
    if (Kind() == DateTimeKind::Utc) {
        // n is the length written so far, so the suffix overwrites the terminating null.
        std::snprintf(buffer + n, sizeof buffer - n, "Z");
    } else if (Kind() == DateTimeKind::Local) {
        int64_t offsetMinutes = OffsetAtLocal(Ticks()) / TimeSpan::TicksPerMinute;
        // The sign is taken before the split into hours and minutes, so -30 minutes prints as
        // -00:30 and the zero hour does not lose it.
        char sign = offsetMinutes < 0 ? '-' : '+';
        if (offsetMinutes < 0)
            offsetMinutes = -offsetMinutes;
        std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", sign, int(offsetMinutes / 60),
                      int(offsetMinutes % 60));
    }
    return buffer;
}

std::string DateTime::ToString() const {
    DateParts parts = Split(Ticks());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                  Hour(), Minute(), Second());
    return buffer;
}

} // namespace Orvo
