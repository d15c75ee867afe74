/*
 * Checks a wrapper that keeps a typed value as JSON text beside a type name, by sending a struct
 * out through the wrapper's own JSON and back, and by loading hand-written wrappers with empty,
 * foreign and malformed content.
 */
#include "framework/core/Data/JSONSerializedValue.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace {
struct Reward {
    int gems = 0;
    std::string skin;
    ORVO_JSON_FIELDS(Reward, gems, skin)
};
} // namespace

TEST(JSONSerializedValue, StoresTheTextAndTypeAndRebuildsTheValue) {
    JSONSerializedValue<Reward> value;
    value.SetValue(Reward{5, "gold"});
    std::string stored = Orvo::ToJsonText(value);
    EXPECT_EQ(value.Json(), R"({"gems":5,"skin":"gold"})");

    auto loaded = Orvo::FromJsonText<JSONSerializedValue<Reward>>(stored);
    ASSERT_TRUE(loaded.Value());
    EXPECT_EQ(loaded.Value()->skin, "gold");
    EXPECT_EQ(loaded.TypeName(), value.TypeName());
}

TEST(JSONSerializedValue, EmptyTextLoadsNothingAndAnotherTypeIsReported) {
    auto empty = Orvo::FromJsonText<JSONSerializedValue<Reward>>(R"({"json":"","type":""})");
    EXPECT_FALSE(empty.Value());

    Orvo::LogCapture log;
    // A foreign type name is no exception: loading finishes, the value stays empty and the name
    // goes to the log.
    auto other = Orvo::FromJsonText<JSONSerializedValue<Reward>>(R"({"json":"{}","type":"Some.Other"})");
    EXPECT_FALSE(other.Value());
    EXPECT_TRUE(log.Contains("Some.Other"));

    // Malformed inner text throws while loading, before anyone asks for the value.
    EXPECT_THROW(Orvo::FromJsonText<JSONSerializedValue<Reward>>(R"({"json":"{broken","type":""})"),
                 Orvo::JsonError);
}
