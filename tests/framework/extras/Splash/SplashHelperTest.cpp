/*
 * Checks how a splash image is scaled to the screen, how the packaged image is loaded, and how
 * splash entries describe themselves. Screen size and data root are process-wide, so tests set
 * them first and put them back afterwards.
 */
#include "framework/extras/Splash/SplashHelper.h"

#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

namespace Modules::General {
namespace {

// Later tests in the process would otherwise see the last screen size set here.
struct SplashHelperTest : Testing::PlatformFixture {
    ~SplashHelperTest() override { Orvo::Screen::SetSize(1280, 720); }
};

TEST_F(SplashHelperTest, TheScalingModesFitFillOrOnlyShrink) {
    struct Case {
        int screenW, screenH;
        float textureW, textureH;
        int mode;
        float w, h;
    };
    // The first texture is twice the screen on both axes, so every mode halves it. The square
    // tells them apart: its ratios are 1000/500 = 2 and 2000/500 = 4. Mode 0 never enlarges and
    // stays at 500, mode 1 takes the smaller ratio for 1000, and mode 2 the larger for 2000,
    // overflowing the width.
    for (Case c : {Case{540, 960, 1080, 1920, 0, 540, 960}, Case{540, 960, 1080, 1920, 1, 540, 960},
                   Case{540, 960, 1080, 1920, 2, 540, 960}, Case{1000, 2000, 500, 500, 0, 500, 500},
                   Case{1000, 2000, 500, 500, 1, 1000, 1000}, Case{1000, 2000, 500, 500, 2, 2000, 2000}}) {
        SCOPED_TRACE(c.mode);
        Orvo::Screen::SetSize(c.screenW, c.screenH);
        const auto size =
            SplashHelperUtility::CalculateSplashSize(Orvo::Vector2(c.textureW, c.textureH), c.mode);
        EXPECT_FLOAT_EQ(size.x, c.w);
        EXPECT_FLOAT_EQ(size.y, c.h);
    }
    try {
        SplashHelperUtility::CalculateSplashSize(Orvo::Vector2(1, 1), 3);
        FAIL();
    } catch (const NotImplementedException& error) {
        EXPECT_STREQ(error.what(), "Splash type with value 3 not implemented!");
    }
}

TEST_F(SplashHelperTest, ThePackagedImageLoadsAtItsShownSize) {
    const auto before = PathUtils::GetDataRoot();
    PathUtils::SetDataRoot(std::string(TUMBLIX_SOURCE_DIR) + "/content/StreamingAssets");
    Orvo::Screen::SetSize(32, 18);
    SplashHelper helper;
    auto texture = helper.LoadSplash();
    ASSERT_NE(texture, nullptr);
    // The texture keeps its own size; only SplashSize is scaled, here by 32/64 = 18/36 = 0.5.
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 36);
    EXPECT_FLOAT_EQ(helper.SplashSize().x, 32); // mode 0 on the desktop: shrunk to the screen
    EXPECT_FLOAT_EQ(helper.SplashSize().y, 18);

    PathUtils::SetDataRoot("/nonexistent/StreamingAssets");
    // A failed load returns null and leaves the size of the last good one in place.
    EXPECT_EQ(helper.LoadSplash(), nullptr);
    EXPECT_FLOAT_EQ(helper.SplashSize().x, 32); // kept
    PathUtils::SetDataRoot(before);
    EXPECT_THROW(SplashHelperDummy().LoadSplash(), NotImplementedException);
}

TEST(PlatformSplashTest, DescribesSizeAndOrientation) {
    EXPECT_EQ(PlatformSplash("p", "Phone", 640, 960, 1, PlatformSplashOrientation::Portrait).ToString(),
              "Phone (640x960, Portrait)");
    EXPECT_EQ(PlatformSplash("p", "Phone", 1, PlatformSplashOrientation::Landscape).ToString(),
              "Phone (Landscape)");
    // Universal adds no bracketed part, but the space after the name remains.
    EXPECT_EQ(PlatformSplash("p", "Phone", 1, PlatformSplashOrientation::Universal).ToString(), "Phone ");
    // One zero dimension is enough for the size not to count as fixed.
    EXPECT_FALSE(PlatformSplash("p", "", 0, 5, 1, PlatformSplashOrientation::Universal).HasFixedSize());
}

} // namespace
} // namespace Modules::General
