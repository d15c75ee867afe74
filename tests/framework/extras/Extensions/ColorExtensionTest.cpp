#include "framework/extras/Extensions/ColorExtension.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

using Orvo::Color;
using Orvo::Color32;

TEST(ColorExtension, HueOfThePrimariesAndGreys) {
    struct Case {
        Color color;
        float hue;
    };
    for (Case c : {Case{{1, 0, 0}, 0},
                   {{1, 1, 0}, 60},
                   {{0, 1, 0}, 120},
                   {{0, 0, 1}, 240},
                   {{1, 0, 1}, 300},
                   {{0.3f, 0.3f, 0.3f}, 0},
                   {{0, 1, 1}, 180}})
        EXPECT_FLOAT_EQ(ColorExtension::GetHue(c.color), c.hue)
            << c.color.r << "," << c.color.g << "," << c.color.b;
}

TEST(ColorExtension, SaturationAndBrightnessAreHsl) {
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({1, 0, 0}), 1.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({0.75f, 0.25f, 0.25f}), 0.5f);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({0.6f, 0.6f, 0.6f}), 0.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetSaturation({1, 0.8f, 0.8f}), 1.0f);
    EXPECT_FLOAT_EQ(ColorExtension::GetBrightness({1, 0, 0}), 0.5f);
    EXPECT_FLOAT_EQ(Color32Extension::GetBrightness({255, 0, 0, 255}), 0.5f);
}

TEST(ColorExtension, HexTextOfByteAndFloatColours) {
    EXPECT_EQ(Color32Extension::ToHex({255, 128, 0, 255}), "#FF8000FF");
    EXPECT_EQ(ColorExtension::ToHex({1, 0.5f, 0, 1}), "#FF8000FF");
    EXPECT_EQ(ColorExtension::ToHex({2, -1, 0.5f / 255.0f, 1}), "#FF0000FF");
}

TEST(ColorExtension, PackingPutsAlphaOnTop) {
    Color32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(Color32Extension::ToUInt(c), 0x44112233u);
    EXPECT_EQ(Color32Extension::ToColor32(Color32Extension::ToUInt(c)), c);
    EXPECT_EQ(Color32Extension::ToInt(Color32(0, 0, 0, 0xFF)), static_cast<int32_t>(0xFF000000u));
}

TEST(ColorExtension, ShiftClampsColourChannelsAndKeepsAlpha) {
    EXPECT_EQ(Color32Extension::Shift({200, 10, 0, 7}, 100), Color32(255, 110, 100, 7));
    Color shifted = ColorExtension::Shift({0.2f, 0.8f, 1, 0.3f}, -0.5f);
    EXPECT_FLOAT_EQ(shifted.r, 0.0f);
    EXPECT_FLOAT_EQ(shifted.g, 0.3f);
    EXPECT_FLOAT_EQ(shifted.b, 0.5f);
    EXPECT_FLOAT_EQ(shifted.a, 0.3f);
}

TEST(ColorExtension, RandomColoursAreOpaqueAndRepeatForASeed) {
    Orvo::Random::InitState(7);
    Color first = ColorExtension::RandomColor();
    Color32 firstBytes = Color32Extension::RandomColor();
    Orvo::Random::InitState(7);
    EXPECT_EQ(ColorExtension::RandomColor(), first);
    EXPECT_EQ(Color32Extension::RandomColor(), firstBytes);
    EXPECT_EQ(first.a, 1.0f);
    EXPECT_EQ(firstBytes.a, 255);
}
