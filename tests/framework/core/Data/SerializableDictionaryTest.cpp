/*
 * Loads a dictionary from two parallel JSON lists and checks how entries pair up, what lookups do
 * for missing keys, and what is written back.
 */
#include "framework/core/Data/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Modules::General;

using Dictionary = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, LoadingPairsKeysWithValuesAndSkipsUnmatchedKeys) {
    // Pairing goes by index: a=1, b=2, then the second a overwrites with 3, and c at index 3 has
    // no partner.
    auto loaded = Orvo::FromJsonText<Dictionary>(R"({"keysList":["a","b","a","c"],"valuesList":[1,2,3]})");
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded["a"], 3);
    EXPECT_EQ(loaded["b"], 2);
    EXPECT_FALSE(loaded.ContainsKey("c"));
    EXPECT_EQ(loaded.Get("c", -1), -1);
    EXPECT_THROW(loaded["c"], std::out_of_range);
}

TEST(SerializableDictionary, RunTimeChangesAreNotStored) {
    auto loaded = Orvo::FromJsonText<Dictionary>(R"({"keysList":["a"],"valuesList":[1]})");
    loaded.Add("z", 26);
    EXPECT_THROW(loaded.Add("z", 0), std::invalid_argument);
    EXPECT_TRUE(loaded.ContainsValue(26));
    EXPECT_EQ(Orvo::ToJsonText(loaded), R"({"keysList":["a"],"valuesList":[1]})");
}
