/*
 * Checks how queued device events turn into per-frame input state. The Push calls only queue;
 * BeginFrame applies the queue and settles what the getters report until the next BeginFrame, so
 * each test pushes, begins a frame and then reads. Touches come from the left mouse button and
 * from device fingers, and each passes through phases that last to the next frame. The closing
 * test runs the same path through an engine, where stepping a frame begins the input before
 * behaviours update.
 */
#include "engine/input/Input.h"

#include "tests/engine/scene/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Orvo;

namespace {

// Gathers the phases in touch order, so one comparison checks both how many touches there are and
// what each is doing.
std::vector<TouchStage> Phases(const Input& input) {
    std::vector<TouchStage> phases;
    for (const Touch& t : input.Touches())
        phases.push_back(t.phase);
    return phases;
}

} // namespace

TEST(InputTest, MouseIsFingerZeroThroughPressHoldMoveRelease) {
    Input input;
    input.PushMouseButton(0, true, {100, 50});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 50));
    // A touch has no earlier frame to differ from when it begins, so its delta is zero.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.BeginFrame(); // held still
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Stationary);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    // Both motions fall in one frame and fold into a single Moved touch. The delta runs from the
    // last frame's position, not the last event's: (130, 40) - (100, 50) = (30, -10).
    input.PushMouseMotion({110, 45});
    input.PushMouseMotion({130, 40});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(130, 40));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, -10));
    EXPECT_EQ(input.MousePosition(), Vector2(130, 40));

    input.PushMouseButton(0, false, {132, 41});
    input.BeginFrame();
    // An ended touch stays listed for the frame that reports its end and is gone in the next one.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchStage::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(132, 41));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST(InputTest, TapBetweenTwoFramesIsSeenDownThenUp) {
    Input input;
    // Press and release of one button in the same frame would cancel out for code that polls. The
    // release is therefore held back one frame, so both edges can be seen.
    input.PushMouseButton(0, true, {10, 10});
    input.PushMouseButton(0, false, {10, 10});
    input.PushKey(KeyId::Escape, true);
    input.PushKey(KeyId::Escape, false);

    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchStage::Began});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Events behind a deferred one keep their order and wait too.
    EXPECT_FALSE(input.GetKeyDown(KeyId::Escape));

    // The held-back release is applied first, then the Escape press queued behind it. The Escape
    // release would share a frame with its own press, so it waits for a third frame.
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchStage::Ended});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetKeyDown(KeyId::Escape));

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetKeyUp(KeyId::Escape));

    input.BeginFrame();
    EXPECT_FALSE(input.AnyKey());
    EXPECT_FALSE(input.GetKeyUp(KeyId::Escape));
}

TEST(InputTest, CancelledTouchEndsOnceAndItsReleaseAddsNothing) {
    Input input;
    input.PushMouseButton(0, true, {5, 5});
    input.BeginFrame();
    input.BeginFrame();
    input.PushCancelTouches();
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchStage::Canceled});
    EXPECT_TRUE(input.GetMouseButton(0)); // the button itself is still down

    // The button is still held, but motion does not bring a cancelled touch back.
    input.PushMouseMotion({50, 50});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);

    input.PushMouseButton(0, false, {50, 50});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));

    // The next press is a fresh touch.
    input.PushMouseButton(0, true, {7, 7});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchStage::Began});
}

TEST(InputTest, DeviceFingersGetLowestFreeIdsAndCancelOnTheirOwn) {
    Input input;
    // Keeps the mouse from supplying touches, so the finger ids below come from device fingers
    // alone.
    input.SetMouseTouchEnabled(false);
    // The device's own ids can be any number; game code sees small ids handed out from 0.
    input.PushTouch(9001, Input::TouchEvent::Down, {1, 1});
    input.PushTouch(9002, Input::TouchEvent::Down, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);

    input.PushTouch(9001, Input::TouchEvent::Up, {1, 1});
    input.PushTouch(9002, Input::TouchEvent::Cancel);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), (std::vector{TouchStage::Ended, TouchStage::Canceled}));

    // Finger 0 ended in the frame before, so its id is free again and the new device id 9003 gets
    // it.
    input.PushTouch(9003, Input::TouchEvent::Down, {3, 3});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST(InputTest, WithoutMultiTouchOnlyTheFirstFingerIsReported) {
    Input input;
    input.SetMultiTouchEnabled(false);
    // The mouse press is queued first and so takes the single touch; finger 7 comes second and is
    // left out.
    input.PushMouseButton(0, true, {1, 1});
    input.PushTouch(7, Input::TouchEvent::Down, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(1, 1));

    // Finger 7 is still down when the mouse lifts, yet it is not promoted: the frame holds only
    // the mouse's Ended touch.
    input.PushTouch(7, Input::TouchEvent::Move, {3, 3});
    input.PushMouseButton(0, false, {1, 1});
    input.BeginFrame();
    EXPECT_EQ(Phases(input), std::vector{TouchStage::Ended});

    // The left-out finger stays out until it lifts.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // The lift of 7 and the press of 8 belong to different fingers, so neither waits and one frame
    // takes both.
    input.PushTouch(7, Input::TouchEvent::Up, {3, 3});
    input.PushTouch(8, Input::TouchEvent::Down, {4, 4});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(4, 4));
}

TEST(InputTest, KeyDownOnlyInTheFrameItHappens) {
    Input input;
    input.PushKey(KeyId::Escape, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyId::Escape));
    EXPECT_TRUE(input.GetKey(KeyId::Escape));
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_FALSE(input.GetKeyDown(KeyId::Space));

    input.PushKey(KeyId::Escape, true); // auto-repeat while held
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyId::Escape));
    EXPECT_TRUE(input.GetKey(KeyId::Escape));

    input.PushKey(KeyId::Escape, false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyId::Escape));
    EXPECT_FALSE(input.GetKey(KeyId::Escape));

    input.PushKey(KeyId::A, false); // never seen down
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyId::A));
}

TEST(InputTest, OtherMouseButtonsAreNotTouches) {
    Input input;
    input.PushMouseButton(1, true, {3, 4});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.TouchCount(), 0);
    // Asking about a button that was never pressed answers false rather than failing.
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST(InputTest, PointerOverUiAsksTheInstalledQuery) {
    Input input;
    EXPECT_FALSE(input.HasPointerOverUiQuery());
    EXPECT_FALSE(input.IsPointerOverUi());
    // The query receives the pointer id as passed in. It accepts only 0, so the false answer for
    // MousePointerId also shows that the mouse's id differs from finger 0.
    input.SetPointerOverUiQuery([](int pointerId) { return pointerId == 0; });
    EXPECT_TRUE(input.HasPointerOverUiQuery());
    EXPECT_TRUE(input.IsPointerOverUi(0));
    EXPECT_FALSE(input.IsPointerOverUi(Input::MousePointerId));
}

TEST(InputTest, GetTouchOutsideTheTouchesThrows) {
    Input input;
    input.BeginFrame();
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

TEST(InputTest, PhaseAndKeyNamesRoundTrip) {
    EXPECT_EQ(ToString(TouchStage::Canceled), "Canceled");
    // The walk needs KeyId values to run from 0 without gaps, with Count last. A key added without
    // a name that parses back to it fails here.
    for (int i = 0; i < static_cast<int>(KeyId::Count); ++i) {
        auto key = static_cast<KeyId>(i);
        EXPECT_EQ(ParseKeyId(ToString(key)), key) << ToString(key);
    }
    EXPECT_EQ(ParseKeyId("Escape"), KeyId::Escape);
    // Names are matched by exact case, and an unknown name gives an empty result instead of an
    // error.
    EXPECT_FALSE(ParseKeyId("escape").has_value());
}

namespace {

// Logs what a behaviour sees in each Update: one entry for the first touch's phase, or "none",
// followed by "back" if Escape went down. It dereferences the engine's input, so an Input must be
// registered before a frame runs.
struct TouchReader : Behaviour {
    std::vector<std::string> seen;
    void Update() override {
        Input& input = *sceneObject().engine().input();
        seen.push_back(input.TouchCount() ? std::string(ToString(input.GetTouch(0).phase)) : "none");
        if (input.GetKeyDown(KeyId::Escape))
            seen.push_back("back");
    }
};

struct InputInEngine : Orvo::Testing::SceneFixture {
    Input input;
    InputInEngine() { engine.AddFrameSystem(input); }
    // The destructor body runs before the input member is destroyed, so the engine lets go of it
    // while it still exists.
    ~InputInEngine() override { engine.RemoveFrameSystem(input); }
};

} // namespace

TEST_F(InputInEngine, BehavioursSeeTheFramesInputInUpdate) {
    EXPECT_EQ(engine.input(), &input);
    auto& reader = scene.CreateObject("reader").AddComponent<TouchReader>();
    input.PushMouseButton(0, true, {10, 10});
    Step();
    Step();
    input.PushMouseMotion({20, 10});
    input.PushKey(KeyId::Escape, true);
    Step();
    input.PushMouseButton(0, false, {20, 10});
    Step();
    Step();
    // Five steps give six entries, because the third logs both the move and Escape.
    EXPECT_EQ(reader.seen,
              (std::vector<std::string>{"Began", "Stationary", "Moved", "back", "Ended", "none"}));
}
