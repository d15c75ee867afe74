/*
 * Pins down the clock texts made from a TimeSpan, including spans of zero or less.
 */
#include "framework/core/Extensions/TimeSpanExtension.h"

#include <gtest/gtest.h>

using Orvo::TimeSpan;

TEST(TimeSpanExtension, ClockTexts) {
    TimeSpan dayAndTwoHours(1, 2, 0, 0);
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(dayAndTwoHours), "02:00:00");
    // 1 day and 2 hours are 26 hours: this form folds days into hours, while ToHHMMSS shows the
    // hour within the day, 02.
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(dayAndTwoHours), "26:00:00");
    EXPECT_EQ(TimeSpanExtension::ToMMSS(TimeSpan(1, 5, 0)), "05:00");
    EXPECT_EQ(TimeSpanExtension::ToHHMM(TimeSpan(3, 7, 59)), "03:07");
    EXPECT_EQ(TimeSpanExtension::ToHHMMSS(TimeSpan(0, 0, 0, 9, 500)), "00:00:09");
    // Minutes run on past the hour: 60 + 5 = 65.
    EXPECT_EQ(TimeSpanExtension::ToTimerString(TimeSpan(1, 5, 7)), "65:07");
    EXPECT_EQ(TimeSpanExtension::ToShortTimeString(TimeSpan(0, 4, 3)), "0:04:03");
}

TEST(TimeSpanExtension, SpansThatAreNotPositiveShowZero) {
    for (TimeSpan span : {TimeSpan::Zero(), TimeSpan(0, 0, -5), TimeSpan(-1)}) {
        EXPECT_EQ(TimeSpanExtension::ToHHMMSS(span), "00:00:00");
        EXPECT_EQ(TimeSpanExtension::ToHHMM(span), "00:00");
        EXPECT_EQ(TimeSpanExtension::ToMMSS(span), "00:00");
    }
    // The timer form keeps the sign, and puts it on the seconds.
    EXPECT_EQ(TimeSpanExtension::ToTimerString(TimeSpan(0, 0, -5)), "00:-05");
}
