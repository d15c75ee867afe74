#pragma once

#include "engine/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>

namespace Orvo {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day: 100-nanosecond ticks since 0001-01-01 00:00:00 and a kind. Local conversions use
// the system time zone (TZ) with the offset in force at the instant concerned. Comparison and equality look
// at the ticks only, not the kind. Out-of-range arguments and results throw std::out_of_range.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch();

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.Ticks(), kind); }

    // The 64-bit binary form: ticks in bits 0-61, the kind in bits 62-63. A local date is stored as the ticks
    // of the same instant in UTC with the local flag and read back into the current time zone; the others
    // round-trip bit for bit. FromBinary throws std::out_of_range for ticks outside the valid range.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);

    // Seconds/milliseconds since the Unix epoch; the result is UTC. Unspecified counts as local time, as
    // ToUniversalTime has it. Negative values lie before 1970 (seconds floor toward the past).
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    constexpr int64_t Ticks() const { return static_cast<int64_t>(data & TicksMask); }
    constexpr DateTimeKind Kind() const { return static_cast<DateTimeKind>(data >> KindShift); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(Ticks() / TimeSpan::TicksPerMillisecond % 1000); }
    Orvo::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(Ticks() % TimeSpan::TicksPerDay); }

    // Utc and Unspecified count as UTC here; a Local date comes back unchanged.
    DateTime ToLocalTime() const;
    // Local and Unspecified count as local time here; a Utc date comes back unchanged.
    DateTime ToUniversalTime() const;

    // Fractional amounts round to the nearest millisecond; the kind is kept.
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clipped to the length of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime operator-(TimeSpan value) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(Ticks() - other.Ticks()); }
    DateTime& operator+=(TimeSpan value) { return *this = *this + value; }
    DateTime& operator-=(TimeSpan value) { return *this = *this - value; }

    friend bool operator==(DateTime a, DateTime b) { return a.Ticks() == b.Ticks(); }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.Ticks() <=> b.Ticks(); }

    // "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC, the local offset ("+02:00") for local time, and
    // nothing for an unspecified kind.
    std::string ToIsoString() const;
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

private:
    static constexpr int KindShift = 62;
    static constexpr uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

    uint64_t data = 0;
};

} // namespace Orvo
