/*
 * Checks that vectors and colours are JSON objects keyed by component, where absent components
 * keep their defaults: 0, but 1 for alpha.
 */
#include "engine/json/MathJson.h"

#include <gtest/gtest.h>

using namespace Orvo;

TEST(MathJson, VectorsAndColoursUseTheirFieldNames) {
    EXPECT_EQ(ToJsonText(Vector3(1, 2.5f, -3)), R"({"x":1.0,"y":2.5,"z":-3.0})");
    EXPECT_EQ(FromJsonText<Vector3>(R"({"x":1,"z":4})"), Vector3(1, 0, 4));
    EXPECT_TRUE(FromJsonText<Color>(R"({"r":0.5})") == Color(0.5f, 0, 0, 1));
    EXPECT_EQ(FromJsonText<Color32>(R"({"r":10,"g":20,"b":30,"a":40})"), Color32(10, 20, 30, 40));
}
