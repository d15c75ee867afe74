#pragma once

#include "engine/base/TimeSpan.h"

#include <string>

// Clock texts of a span. Hours, minutes and seconds are the span's components (0-23, 0-59, 0-59).
struct TimeSpanExtension {
    // "HH:MM:SS", whole days dropped; "00:00:00" when the span is not positive.
    static std::string ToHHMMSS(const Orvo::TimeSpan& timeSpan);
    // "HH:MM"; "00:00" when the span is not positive.
    static std::string ToHHMM(const Orvo::TimeSpan& timeSpan);
    // "MM:SS"; "00:00" when the span is not positive.
    static std::string ToMMSS(const Orvo::TimeSpan& timeSpan);
    // hours * 60 + minutes, then seconds.
    static std::string ToTimerString(const Orvo::TimeSpan& timeSpan);
    // days * 24 + hours, then minutes and seconds.
    static std::string ToShortTimeString(const Orvo::TimeSpan& timeSpan);
};
