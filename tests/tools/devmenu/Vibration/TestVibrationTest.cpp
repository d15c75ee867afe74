/*
 * Checks the vibration test screen in two ways: its layout as plain arithmetic for a given screen
 * size, and a simulated mouse click that must end in one recorded platform call. The fixture joins
 * input and debug GUI to the engine's frame, so each Step carries queued mouse events to the
 * buttons.
 */
#include "tools/devmenu/Vibration/TestVibration.h"

#include "engine/debuggui/DebugGuiSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "framework/platform/Vibration/NxVibrationManager.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;

namespace {

// The headless debug GUI draws on a 1280 x 720 display; the screen matches it.
struct TestVibrationTest : PlatformFixture {
    // Read before the constructor body changes the size, so the destructor can restore it.
    int previousWidth = Orvo::Screen::width();
    int previousHeight = Orvo::Screen::height();
    Orvo::Input input;
    // Takes a pointer to input, so input must be declared first and is destroyed last.
    Orvo::DebugGuiSystem gui{&input};

    TestVibrationTest() {
        Orvo::Screen::SetSize(1280, 720);
        engine.AddFrameSystem(input);
        engine.AddFrameSystem(gui);
    }
    ~TestVibrationTest() override {
        // Both systems leave the engine before they are destroyed as members.
        engine.RemoveFrameSystem(gui);
        engine.RemoveFrameSystem(input);
        Orvo::Screen::SetSize(previousWidth, previousHeight);
    }
};

} // namespace

TEST_F(TestVibrationTest, ButtonsRunDownTheScreenOnePerKindInOrder) {
    auto entries = TestVibration::Layout(1000, 800);
    ASSERT_EQ(entries.size(), 14u);
    EXPECT_EQ(entries[0].type, VibrationType::Standard);
    EXPECT_EQ(entries[0].label, "- Standard");
    EXPECT_EQ(entries[13].type, VibrationType::Selection);
    EXPECT_EQ(entries[13].label, "- Selection");
    // Button 2 is 3 % + 2 x 6 % = 15 % from the top, 5 % high: its bottom edge 20 % from the top.
    EXPECT_FLOAT_EQ(entries[2].rect.x, 100.0f);
    EXPECT_FLOAT_EQ(entries[2].rect.width, 800.0f);
    EXPECT_FLOAT_EQ(entries[2].rect.height, 40.0f);
    // y counts up from the bottom of the screen: 160 from the top of 800 is 640.
    EXPECT_NEAR(entries[2].rect.y, 800.0f - 160.0f, 1e-3);
    EXPECT_EQ(TestVibration::FontSize(720), 25); // 25.2 rounded toward zero
    EXPECT_EQ(TestVibration::FontSize(1000), 35);
}

TEST_F(TestVibrationTest, PressingAButtonPlaysItsKind) {
    engine.CreateObject("TestVibration").AddComponent<TestVibration>();
    Step(0.02, 2);
    Orvo::Vector2 centre = TestVibration::Layout(1280, 720)[12].rect.center(); // ImpactHeavy
    // Motion, press and release each get their own frame, so the GUI sees them as separate states.
    input.PushMouseMotion(centre);
    Step();
    input.PushMouseButton(0, true, centre);
    Step();
    input.PushMouseButton(0, false, centre);
    Step();
    auto played = StaticCalls(NxVibrationManager::METHOD_PLAY_VIBRATION);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].args, (Orvo::JavaArgs{int64_t{35}, 200, false}));
}
