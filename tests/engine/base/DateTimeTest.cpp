/*
 * Checks DateTime and TimeSpan: calendar fields, arithmetic, Unix time, local time, the 64-bit
 * binary form and text. Both count ticks of 100 nanoseconds, a DateTime from the start of year 1,
 * and a DateTime also carries a kind that equality ignores, so tests that care about the kind
 * compare it separately. Tests that expect fixed local offsets create a ZoneScope first, because
 * the time zone is state of the whole process.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

using namespace Orvo;

namespace {

// Pins the process time zone for a test (POSIX rules, so no zone database is needed).
class ZoneScope {
public:
    // The old value is copied into a std::string because the pointer from getenv may no longer be
    // valid once setenv has run.
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            hadOld = true;
            previous = old;
        }
        setenv("TZ", zone, 1);
        // The C library keeps the zone rules it has parsed; tzset makes it read TZ again.
        tzset();
    }
    // A TZ that was not set is removed again, since an empty TZ does not mean the same as none.
    // Nested scopes unwind in reverse order, so each one restores the zone of the scope around it.
    ~ZoneScope() {
        if (hadOld)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld = false;
    std::string previous;
};

// The sign in POSIX rules is reversed, so CET-1 is one hour ahead of UTC. Summer time, two hours
// ahead, runs from the last Sunday of March at 02:00 to the last Sunday of October at 03:00.
constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace

TEST(DateTime, CalendarFieldsComeFromTicksSinceYearOne) {
    DateTime date(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(date.Year(), 2024);
    EXPECT_EQ(date.Month(), 2);
    EXPECT_EQ(date.Day(), 29);
    EXPECT_EQ(date.Hour(), 13);
    EXPECT_EQ(date.Minute(), 45);
    EXPECT_EQ(date.Second(), 30);
    EXPECT_EQ(date.Millisecond(), 250);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(date.DayOfYear(), 60);
    EXPECT_EQ(date.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(date.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(date.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(DateTime(2020, 1, 1).Ticks(), 637134336000000000);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind::Utc).ToIsoString(),
              "1999-12-31T23:59:59.0000000Z");
    // The plain text form drops the 250 milliseconds.
    EXPECT_EQ(date.ToString(), "2024-02-29 13:45:30");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsKindAndRoundsFractionsToMilliseconds) {
    DateTime start(2023, 1, 31, 0, 0, 0, DateTimeKind::Utc);
    // The day is cut to the length of the target month: January 31 plus one month gives February
    // 28, and plus 13 months lands in a leap year and gives February 29.
    EXPECT_EQ(start.AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(start.AddMonths(13), DateTime(2024, 2, 29));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2022, 11, 30));
    EXPECT_EQ(start.AddYears(1).Year(), 2024);
    EXPECT_EQ(start.AddDays(1.5), DateTime(2023, 2, 1, 12, 0, 0));
    EXPECT_EQ(start.AddHours(-1), DateTime(2023, 1, 30, 23, 0, 0));
    // 0.4 ms rounds to nothing, while 0.6 ms below rounds up to one millisecond, which is 10,000
    // ticks.
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks());
    EXPECT_EQ(start.AddSeconds(0.0006).Ticks(), start.Ticks() + TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(start.AddMinutes(90).Kind(), DateTimeKind::Utc);
    EXPECT_EQ((start + TimeSpan::FromHours(2)) - start, TimeSpan(2, 0, 0));
    EXPECT_LT(start, start.AddTicks(1));
    // Equality ignores the kind.
    EXPECT_EQ(start, DateTime::SpecifyKind(start, DateTimeKind::Local));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
}

TEST(DateTime, UnixEpochConversions) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(86400), DateTime(1970, 1, 2));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2001, 9, 9, 1, 46, 40, DateTimeKind::Utc).ToUnixTimeSeconds(), 1000000000);
    // -1500 ms is -1.5 s, and whole seconds are rounded down rather than towards zero, hence -2.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1500).ToUnixTimeSeconds(), -2);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1234).ToUnixTimeMilliseconds(), 1234);
    // The two clocks are read one after the other, so a small difference is allowed.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixTimeSeconds()),
                static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(DateTime, LocalConversionsUseTheOffsetInForceAtThatInstant) {
    ZoneScope zone(CentralEurope);
    DateTime winter(2021, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    DateTime summer(2021, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
    EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(summer.ToLocalTime().ToIsoString(), "2021-07-15T14:00:00.0000000+02:00");
    // Unspecified counts as UTC going local and as local going universal.
    EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).ToLocalTime().Hour(), 13);
    // Read as local winter time, 12:00 is 11:00 UTC, which also explains the 3600 seconds in the
    // next check.
    EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).ToUniversalTime().Hour(), 11);
    EXPECT_EQ(DateTime(2021, 1, 15, 12, 0, 0).ToUnixTimeSeconds(), winter.ToUnixTimeSeconds() - 3600);
    // A wall time that never happened (clocks forward) or happened twice (clocks back) counts as standard
    // time.
    EXPECT_EQ(DateTime(2021, 3, 28, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2021, 3, 28, 1, 30, 0));
    // 02:30 came first in summer time, at 00:30 UTC, and again in standard time, at 01:30 UTC; the
    // second one is taken.
    EXPECT_EQ(DateTime(2021, 10, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2021, 10, 31, 1, 30, 0));
    // 01:30 lies before the repeated hour and is still summer time, so two hours come off and the
    // date goes back a day.
    EXPECT_EQ(DateTime(2021, 10, 31, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2021, 10, 30, 23, 30, 0));
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Duration drops the sign, so the limit holds whichever clock reads later.
    EXPECT_LE((now.ToUniversalTime() - DateTime::UtcNow()).Duration(), TimeSpan::FromSeconds(2));
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan::Zero());
}

TEST(DateTime, BinaryFormMatchesTheStoredLayout) {
    ZoneScope zone(CentralEurope);
    DateTime unspecified(2020, 1, 1);
    DateTime utc(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime local(2020, 1, 1, 1, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(unspecified.ToBinary(), 637134336000000000);
    // The ticks fill the low 62 bits and the kind the top two. Unspecified adds nothing, as the
    // line above shows, and Utc adds 2^62: 637134336000000000 + 4611686018427387904.
    EXPECT_EQ(utc.ToBinary(), 5248820354427387904);
    // Local is stored as the UTC instant (00:00 UTC) with the local flag, so the number is negative.
    EXPECT_EQ(local.ToBinary(), -8586237700854775808);
    for (DateTime date :
         {unspecified, utc, local, DateTime::MaxValue(), DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local),
          DateTime(2021, 7, 15, 14, 30, 0, DateTimeKind::Local)}) {
        // Local values pass through the zone offset in both directions, so the loop includes a
        // winter date, a summer date and the very first local day.
        DateTime back = DateTime::FromBinary(date.ToBinary());
        EXPECT_EQ(back.Ticks(), date.Ticks()) << date.ToIsoString();
        EXPECT_EQ(back.Kind(), date.Kind()) << date.ToIsoString();
    }
    // Year 1 local lies before the UTC minimum: stored wrapped by 2^62 and unwrapped on reading.
    EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local).ToBinary(),
              static_cast<int64_t>(0x8000000000000000ull | uint64_t(0x4000000000000000ll - 36000000000ll)));
    // A local date read in another zone is the same instant shown in that zone.
    int64_t stored = local.ToBinary();
    // This scope lies inside the first one and replaces its zone until the test ends. The stored
    // instant is 00:00 UTC, so the hour reads 0 here instead of 1.
    ZoneScope other("UTC0");
    EXPECT_EQ(DateTime::FromBinary(stored).Hour(), 0);
    // All 62 tick bits are set, which is far beyond MaxValue, so the number is refused.
    EXPECT_THROW(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFll), std::out_of_range);
}

TEST(TimeSpan, ComponentsTotalsAndText) {
    TimeSpan span(1, 2, 3, 4, 567);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    // With three arguments the first is hours, not days: 36 hours are 1.5 days.
    EXPECT_DOUBLE_EQ(TimeSpan(36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_EQ(span.ToString(), "1.02:03:04.5670000");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04.5670000");
    // Every component of a negative span carries the sign, while its text has a single minus in
    // front.
    EXPECT_EQ((-span).Hours(), -2);
    EXPECT_EQ(TimeSpan(0, 0, 59).ToString(), "00:00:59");
    // Seconds are rounded to whole milliseconds: 1.0004 becomes 1000 ms, and -1.0006 becomes -1001
    // ms, or -10,010,000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0006).Ticks(), -10010000);
    EXPECT_EQ(TimeSpan::FromDays(1) - TimeSpan::FromHours(25), -TimeSpan::FromHours(1));
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    // Leaving the 64-bit tick range throws instead of wrapping, both in a sum and in a conversion
    // from double.
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
}
