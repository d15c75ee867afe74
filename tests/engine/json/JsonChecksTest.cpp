#include "engine/json/JsonChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Orvo;

namespace {

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

// Hostile nesting is measured without recursion; the limit is the one content templates use.
TEST(JsonChecks, NestingIsMeasuredWithoutRecursion) {
    EXPECT_TRUE(NestsWithin(ParseJson("7")));
    EXPECT_TRUE(NestsWithin(ParseJson(Nested(MaxJsonDepth))));
    EXPECT_FALSE(NestsWithin(ParseJson(Nested(MaxJsonDepth + 1))));
    EXPECT_FALSE(NestsWithin(ParseOrderedJson("{\"a\":" + Nested(MaxJsonDepth) + "}")));
    // 200,000 deep: parsing and measuring must not exhaust the stack.
    EXPECT_FALSE(NestsWithin(ParseJson(Nested(200000))));
}

TEST(JsonChecks, IntegersAreTakenOnlyWhenTheyFit) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
    };
    const Case cases[] = {
        {"0", 0},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"2147483648", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"2e9", 2000000000},
        {"1e10", std::nullopt},
        {"2.5", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegerOf<int>(ParseJson(c.text)), c.asInt) << c.text;
    EXPECT_EQ(IntegerOf<std::int64_t>(ParseJson("-9223372036854775808")), INT64_MIN);
}

// A damaged text keeps what was read before the damage; a number the text stops after may be cut short.
TEST(JsonChecks, APrefixOfADamagedTextIsKept) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": [true, "x"], "c": {"d": 2}})", R"({"a":1,"b":[true,"x"],"c":{"d":2}})"},
        {R"({"a": 1, "b": [1, 2, 3)", R"({"a":1,"b":[1,2]})"},
        {R"({"a": 12)", R"({})"},
        {R"({"a": "x", "b": )", R"({"a":"x"})"},
        {R"({"a": "x", "b": "cut)", R"({"a":"x"})"},
        {R"({"a": [{"s": 3}, {"s": 2)", R"({"a":[{"s":3},{}]})"},
        {R"({"a": 1, /* note */ "b": 2,})", R"({"a":1,"b":2})"},
        {"", "null"},
        {"abc", "null"},
        {"42", "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseJsonPrefix(c.text).dump(), c.kept) << c.text;
}
