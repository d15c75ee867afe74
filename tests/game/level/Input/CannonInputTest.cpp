/*
 * Feeds touches to the cannon input through the global touch events and checks the drag positions
 * it passes on. While a finger is down, each physics step stores a sample, and the release is
 * taken from the oldest one, so that the slide of a lifting finger does not spoil the aim. The
 * screen density, fixed step and aiming scheme are shared state, so tests that change them put
 * them back.
 */
#include "game/level/Input/CannonInput.h"
#include "engine/time/Time.h"
#include "game/level/Dev/TumblixDevContent.h"
#include "game/runtime/Input/InputTouch.h"
#include "game/runtime/Scheduler/Scheduler.h"
#include "tests/game/runtime/RuntimeFixture.h"

namespace Tumblix::Level {
namespace {

struct CannonInputTest : Core::Testing::RuntimeFixture {
    std::vector<Orvo::Vector2> starts;
    std::vector<Orvo::Vector2> finishes;
    Orvo::Delegate<void(Orvo::Vector2)> onStart{[this](Orvo::Vector2 p) { starts.push_back(p); }};
    Orvo::Delegate<void(bool, Orvo::Vector2)> onFinish{
        [this](bool, Orvo::Vector2 p) { finishes.push_back(p); }};
    // Kept because screenDpi is static; the destructor restores it even when a test stops early on
    // a failed assertion.
    float previousDpi = PlayerCannonInput::screenDpi;

    ~CannonInputTest() override { PlayerCannonInput::screenDpi = previousDpi; }
    void Listen(PlayerCannonInput& input) {
        input.OnDragStart.Add(onStart);
        input.OnDragFinish.Add(onFinish);
    }
    // Raises the fixed update by hand, so a test decides exactly how many samples are stored
    // between two touches.
    static void PhysicsStep() { Core::Scheduler::EventFixedUpdate.Invoke(); }
};

TEST(PlayerCannonInputStatic, ReleaseBufferLengthRoundsHalvesToEvenIn32BitFloats) {
    EXPECT_EQ(PlayerCannonInput::ReleaseBufferLength(0.15f, 0.02f), 8); // 7.5000005
    EXPECT_EQ(PlayerCannonInput::ReleaseBufferLength(0.1f, 0.02f), 5);
    // 0.1 / 0.5 is 0.2, which rounds to no samples at all, so a coarse step can leave the buffer
    // empty.
    EXPECT_EQ(PlayerCannonInput::ReleaseBufferLength(0.1f, 0.5f), 0);
}

TEST_F(CannonInputTest, TouchThePointSchemeLiftsTheTouchByTheDpiOffset) {
    PlayerCannonInput::screenDpi = 400.0f;
    PlayerCannonInput sl1(GameMode::Classic, Aiming::Type::SL1);
    PlayerCannonInput sl3(GameMode::Classic, Aiming::Type::SL3);
    // At 400 dpi the lift is 72 pixels, or 0.18 of the density; SL3 leaves the touch where it is.
    EXPECT_EQ(sl1.GetCorrectedPosition({100, 200}), Orvo::Vector2(100, 272));
    EXPECT_EQ(sl3.GetCorrectedPosition({100, 200}), Orvo::Vector2(100, 200));
}

TEST_F(CannonInputTest, ReleaseIsTakenFromBeforeTheFingerLifted) {
    PlayerCannonInput input(GameMode::Ricochet, Aiming::Type::SL3);
    Listen(input);
    Core::InputTouch::OnBegan.Invoke({10, 10});
    // The start position fills all eight places at once, so a tap released before any physics step
    // still has a sample to return: (10, 10) and not the lifted (99, 99).
    EXPECT_EQ(input.PreviousDragPositions().size(), 8u);
    Core::InputTouch::OnEnded.Invoke(true, {99, 99}); // a tap
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0], Orvo::Vector2(10, 10));

    // The second drag must begin with fresh samples; nothing of the tap at (10, 10) may remain.
    Core::InputTouch::OnBegan.Invoke({0, 0});
    for (int i = 1; i <= 10; ++i) {
        Core::InputTouch::OnMove.Invoke({static_cast<float>(i), 0});
        PhysicsStep();
    }
    Core::InputTouch::OnMove.Invoke({60, 0}); // the lifting slide of the last two steps
    PhysicsStep();
    PhysicsStep();
    Core::InputTouch::OnEnded.Invoke(true, {60, 0});
    ASSERT_EQ(finishes.size(), 2u);
    // The steps stored 1 to 10 and then 60 twice. The last eight are 5, 6, 7, 8, 9, 10, 60, 60,
    // and the oldest is 5.
    EXPECT_EQ(finishes[1], Orvo::Vector2(5, 0)); // eight samples back
}

TEST_F(CannonInputTest, WithNoSamplesTheReleaseIsTheLatestTouch) {
    // At this step length the buffer has no places, so the release has to fall back on the last
    // move, (30, 40), and not on the position given with the end of the touch.
    Orvo::Time::SetFixedDeltaTime(0.5);
    PlayerCannonInput input(GameMode::Classic, Aiming::Type::SL3);
    Listen(input);
    Core::InputTouch::OnBegan.Invoke({10, 20});
    Core::InputTouch::OnMove.Invoke({30, 40});
    PhysicsStep();
    Core::InputTouch::OnEnded.Invoke(true, {0, 0});
    // Restored before the assertions, since a failed ASSERT leaves the test at once and would pass
    // the long step on to later tests.
    Orvo::Time::SetFixedDeltaTime(0.02);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0], Orvo::Vector2(30, 40));
}

TEST_F(CannonInputTest, DestroyedInputHearsNoMoreTouches) {
    {
        PlayerCannonInput input(GameMode::Classic, Aiming::Type::SL3);
        Listen(input);
    }
    // The touch event outlives the input, so a handler left behind would be called on a destroyed
    // object.
    Core::InputTouch::OnBegan.Invoke({1, 1});
    EXPECT_TRUE(starts.empty());
}

TEST_F(CannonInputTest, DeveloperMenuSetsTheSchemeForTheNextLevel) {
    Aiming::SetCurrent(Aiming::Type::SL1);
    Aiming::Init();
    // The second call shows that Init may be repeated without upsetting the scheme change that
    // follows.
    Aiming::Init();
    TumblixDevContent::EventSetAimingType::Register(Aiming::Type::SL3);
    Step();
    EXPECT_EQ(Aiming::Current(), Aiming::Type::SL3);
    // The scheme is global, so it is set back to the value this test began with.
    Aiming::SetCurrent(Aiming::Type::SL1);
}

} // namespace
} // namespace Tumblix::Level
