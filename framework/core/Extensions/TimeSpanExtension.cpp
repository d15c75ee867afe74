/*
 * Formats spans as clock texts from their components; the first three methods answer spans of zero
 * or less with a fixed text, the last two format whatever they get.
 */
#include "framework/core/Extensions/TimeSpanExtension.h"

#include "engine/base/Format.h"

using Orvo::Format;
using Orvo::TimeSpan;

std::string TimeSpanExtension::ToHHMMSS(const TimeSpan& timeSpan) {
    if (timeSpan.TotalSeconds() <= 0)
        return "00:00:00";
    return Format("{0:D2}:{1:D2}:{2:D2}", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
}

std::string TimeSpanExtension::ToHHMM(const TimeSpan& timeSpan) {
    if (timeSpan.TotalSeconds() <= 0)
        return "00:00";
    return Format("{0:D2}:{1:D2}", timeSpan.Hours(), timeSpan.Minutes());
}

std::string TimeSpanExtension::ToMMSS(const TimeSpan& timeSpan) {
    if (timeSpan.TotalSeconds() <= 0)
        return "00:00";
    // Whole hours are dropped: 1 h 5 min 7 s gives "05:07".
    return Format("{0:D2}:{1:D2}", timeSpan.Minutes(), timeSpan.Seconds());
}

std::string TimeSpanExtension::ToTimerString(const TimeSpan& timeSpan) {
    // Hours fold into minutes but days do not: 1 day 2 h 5 min gives "125:00".
    return Format("{0:D2}:{1:D2}", timeSpan.Hours() * 60 + timeSpan.Minutes(), timeSpan.Seconds());
}

std::string TimeSpanExtension::ToShortTimeString(const TimeSpan& timeSpan) {
    // Days fold into hours, so 1 day 2 h gives "26:00:00".
    return Format("{0}:{1:D2}:{2:D2}", timeSpan.Days() * 24 + timeSpan.Hours(), timeSpan.Minutes(),
                  timeSpan.Seconds());
}
