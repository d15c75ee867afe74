/*
 * Drives the animation screen through the one instance its Protoform hands out: opening it,
 * picking a skin by button, switching effects, choosing a background colour and closing it. The
 * fixture registers the level types and loads the skin catalogue before a test asks for the
 * screen, and destroys the instance afterwards so that no state passes to the next test.
 */
#include "game/shell/Screens/ZubboAnimationScreen.h"

#include "framework/core/Debug/BuildInfo.h"
#include "game/level/LevelTypes.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

namespace {

using Tumblix::ZubboAnimationScreen;

struct ZubboAnimationScreenTest : Tumblix::Testing::ScreensFixture {
    ZubboAnimationScreenTest() {
        Tumblix::Level::RegisterLevelTypes();
        Tumblix::Skins::InitLocalData();
    }
    ~ZubboAnimationScreenTest() override { ZubboAnimationScreen::Protoform.DestroyInstance(); }
    ZubboAnimationScreen& Screen() {
        ZubboAnimationScreen* screen = ZubboAnimationScreen::Protoform.Instance();
        EXPECT_NE(screen, nullptr) << "the template \"ZubboAnimationScreen\" loads";
        return *screen;
    }
};

TEST_F(ZubboAnimationScreenTest, OneButtonPerSkinPlaysItsAnimationAndTheControlsReachThePreview) {
    ZubboAnimationScreen& screen = Screen();
    EXPECT_FALSE(screen.sceneObject().activeSelf()) << "hidden until the developer page opens it";
    screen.Show();
    ASSERT_TRUE(screen.sceneObject().activeSelf());
    ASSERT_EQ(screen.SkinButtonsCount(), static_cast<int>(Tumblix::Skins::SkinTypes.size()));
    screen.Show();
    EXPECT_EQ(screen.SkinButtonsCount(), static_cast<int>(Tumblix::Skins::SkinTypes.size())) << "made once";

    Tumblix::Skin::CustomizationZubboPreview& preview = *screen.preview.Get();
    // Child 3 plays SkinTypes[2], so a skin's button sits one place after the skin's index in the
    // catalogue.
    Object(screen.sceneObject(), "Safe/SkinButtons")
        ->transform()
        .GetChild(3)
        .GetComponent<Orvo::UiButton>()
        ->onClick.Invoke();
    EXPECT_EQ(preview.Shown(), Tumblix::Skins::SkinTypes[2]);
    screen.toggleFireworkEffect->SetIsOn(false);
    screen.toggleMistEffect->SetIsOn(false);
    EXPECT_FALSE(preview.ShouldShowFirework);
    EXPECT_FALSE(preview.ShouldShowMist);
    Click(screen.sceneObject(), "Safe/Swatch1");
    // The expected colour is read from the swatch itself, so the check holds whatever colours the
    // template gives its swatches.
    EXPECT_EQ(screen.back->color(), screen.picker[1]->GetComponent<Orvo::UiImage>()->color());
    Click(screen.sceneObject(), "Safe/Close");
    EXPECT_FALSE(screen.sceneObject().activeSelf());
    EXPECT_FALSE(preview.sceneObject().activeSelf());
}

TEST_F(ZubboAnimationScreenTest, AReleaseBuildNeverShowsIt) {
    // The flag goes off before the instance is first asked for, so both its creation and Show run
    // as in a release build.
    Modules::General::BuildInfo::SetDebugBuild(false);
    ZubboAnimationScreen& screen = Screen();
    screen.Show();
    EXPECT_FALSE(screen.sceneObject().activeSelf());
    EXPECT_EQ(screen.SkinButtonsCount(), 0);
}

} // namespace
