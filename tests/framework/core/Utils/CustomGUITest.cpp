#include "framework/core/Utils/CustomGUI.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/time/Clock.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tests/support/ProcessReset.h"

#include <gtest/gtest.h>

using namespace Modules::General;

namespace {

struct CustomGUITest : ::testing::Test {
    Orvo::Testing::FreshProcessState fresh;
    Orvo::ManualClock clock;
    Orvo::Engine engine{clock};
    Orvo::Input input;
    int drawn = 0;

    CustomGUITest() {
        engine.AddFrameSystem(input);
        BuildInfo::SetDebugBuild(true);
        CustomGUI::SubscribeOnDebugGUI([this] { ++drawn; });
    }
    ~CustomGUITest() override { engine.RemoveFrameSystem(input); }
    void Frame(double seconds = 0.02) {
        clock.Advance(seconds);
        engine.RunFrame();
    }
    void Tap(Orvo::Vector2 at, double seconds) {
        input.PushMouseButton(0, true, at);
        Frame(seconds);
        input.PushMouseButton(0, false, at);
        Frame(0.01);
    }
};

} // namespace

TEST_F(CustomGUITest, EachRightClickTogglesTheOverlayOnce) {
    ASSERT_NE(CustomGUI::Instance(), nullptr);
    input.PushMouseButton(1, true, {10, 10});
    Frame();
    Frame();
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
    EXPECT_GT(drawn, 0);
    input.PushMouseButton(1, false, {10, 10});
    Frame();
    input.PushMouseButton(1, true, {10, 10});
    Frame();
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, FourFingersHeldToggleOnceOnADevice) {
    CustomGUI::SetDevicePlatform(true);
    input.SetMultiTouchEnabled(true);
    CustomGUI::Instance();
    for (int finger = 0; finger < 4; ++finger)
        input.PushTouch(finger, Orvo::Input::TouchEvent::Down, {float(10 * finger), 10});
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, FiveQuickTapsInTheAreaToggleButSlowOnesDoNot) {
    CustomGUI* gui = CustomGUI::Instance();
    gui->clicksRectMinRelativePosition = {0.5f, 0.5f};
    gui->clicksRectMaxRelativePosition = {1.0f, 1.0f};
    const Orvo::Vector2 inside(1200, 700), outside(10, 10);
    for (int i = 0; i < 5; ++i)
        Tap(outside, 0.1);
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    for (int i = 0; i < 5; ++i)
        Tap(inside, 0.7); // five taps over about 3.5 seconds
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    for (int i = 0; i < 5; ++i)
        Tap(inside, 0.1);
    EXPECT_TRUE(CustomGUI::needShowDebugGui);
}

TEST_F(CustomGUITest, AReleaseBuildRemovesTheGate) {
    BuildInfo::SetDebugBuild(false);
    CustomGUI::Instance();
    input.PushMouseButton(1, true, {10, 10});
    Frame();
    Frame();
    EXPECT_FALSE(CustomGUI::needShowDebugGui);
    EXPECT_EQ(drawn, 0);
}
