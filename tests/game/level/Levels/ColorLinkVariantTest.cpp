/*
 * Checks that a link colour picks its material from an authored list, and that an entry survives
 * being written to JSON and read back.
 */
#include "game/level/Levels/ColorLinkVariant.h"

#include <gtest/gtest.h>

namespace {

using Tumblix::ColorLinkVariant;
using Tumblix::LinkColor;

TEST(ColorLinkVariantTest, AnObjectTakesTheMaterialOfTheFirstEntryOfItsColour) {
    auto variants = Orvo::FromJsonText<std::vector<ColorLinkVariant>>(R"([
        {"color": 1, "material": {"shader": "Orvo/Unlit", "color": {"r": 1, "g": 0.9, "b": 0.1, "a": 1}}},
        {"color": 4, "material": {"shader": "Orvo/Lit", "color": {"r": 0.9, "g": 0.1, "b": 0.1, "a": 1}}},
        {"color": 1, "material": {"shader": "Orvo/Lit"}}])");
    ASSERT_EQ(variants.size(), 3u);
    auto yellow = ColorLinkVariant::Find(variants, LinkColor::Yellow);
    ASSERT_NE(yellow, nullptr);
    // Colour 1 is listed twice, as Unlit and later as Lit; the first wins, and the very same
    // material object is returned, not a copy.
    EXPECT_EQ(yellow, variants[0].material);
    EXPECT_EQ(yellow->shader()->name, "Orvo/Unlit");
    EXPECT_FLOAT_EQ(yellow->color().g, 0.9f);
    // A colour with no entry gives null, so the caller must check before using the material.
    EXPECT_EQ(ColorLinkVariant::Find(variants, LinkColor::Green), nullptr);
    EXPECT_EQ(Orvo::FromJsonText<ColorLinkVariant>(Orvo::ToJsonText(variants[1])).material->color(),
              variants[1].material->color());
}

} // namespace
