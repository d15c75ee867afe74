#include "engine/base/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Orvo {
namespace {

TimeSpan Interval(double value, double millisPerUnit) {
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan: the value is not a number");
    double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis > maxMillis || millis < -maxMillis)
        throw std::overflow_error("TimeSpan: the duration is too long");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

int64_t Checked(__int128 ticks) {
    if (ticks > INT64_MAX || ticks < INT64_MIN)
        throw std::overflow_error("TimeSpan: the duration is too long");
    return static_cast<int64_t>(ticks);
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(Checked((((__int128(days) * 24 + hours) * 60 + minutes) * 60 + seconds) * TicksPerSecond +
                    __int128(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks == INT64_MIN)
        throw std::overflow_error("TimeSpan: the duration of the minimum span does not fit");
    return TimeSpan(ticks < 0 ? -ticks : ticks);
}

TimeSpan TimeSpan::operator-() const {
    if (ticks == INT64_MIN)
        throw std::overflow_error("TimeSpan: the negation of the minimum span does not fit");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(Checked(__int128(ticks) + other.ticks));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return TimeSpan(Checked(__int128(ticks) - other.ticks));
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so the minimum span formats too.
    uint64_t magnitude = ticks < 0 ? uint64_t(0) - uint64_t(ticks) : uint64_t(ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    char buffer[64];
    int n = 0;
    if (ticks < 0)
        buffer[n++] = '-';
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02d:%02d:%02d", int(rest / TicksPerHour),
                       int(rest / TicksPerMinute % 60), int(rest / TicksPerSecond % 60));
    if (uint64_t fraction = rest % TicksPerSecond)
        std::snprintf(buffer + n, sizeof buffer - n, ".%07llu", static_cast<unsigned long long>(fraction));
    return buffer;
}

} // namespace Orvo
