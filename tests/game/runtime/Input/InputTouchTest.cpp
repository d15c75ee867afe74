/*
 * Drives the touch reader in two ways: by direct ProcessTouch calls that walk a table of phases,
 * and by pushing touch or mouse events into the fixture's input and stepping frames. The reader's
 * static delegates write text into events, which the tests compare in order. One gesture state
 * runs through it all: a touch off the UI begins a gesture, later frames move it, and a lift or
 * cancel ends it with a success flag. That state outlives a single call, so the table test has to
 * reset it between rows.
 */
#include "game/runtime/Input/InputTouch.h"

#include "tests/game/runtime/RuntimeFixture.h"

#include <string>
#include <vector>

using Core::InputTouch;
using Orvo::TouchStage;
using Orvo::Vector2;

namespace {

struct InputTouchTest : Core::Testing::RuntimeFixture {
    std::vector<std::string> events;
    std::vector<bool> enables;
    bool overUi = false;

    // The handlers are added before Init because Init itself raises OnEnable, and one test expects
    // that first true in enables. The base fixture has already started the scheduler on the same
    // engine by then.
    InputTouchTest() {
        InputTouch::OnBegan.Add([this](Vector2 p) { events.push_back("began " + Text(p)); });
        InputTouch::OnMove.Add([this](Vector2 p) { events.push_back("move " + Text(p)); });
        InputTouch::OnEnded.Add([this](bool ok, Vector2 p) {
            events.push_back(std::string("ended ") + (ok ? "true " : "false ") + Text(p));
        });
        InputTouch::OnEnable.Add([this](bool v) { enables.push_back(v); });
        InputTouch::Init(engine);
    }

    // Coordinates are cut to whole numbers, so the tests use only integral positions to keep the
    // texts exact.
    static std::string Text(Vector2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    void UseUi() {
        // The query reads overUi anew at each call, so a test can move the pointer on or off the
        // UI between steps by setting the flag. The pointer id is ignored.
        input.SetPointerOverUiQuery([this](int) { return overUi; });
    }
};

TEST_F(InputTouchTest, PhaseTable) {
    struct Row {
        TouchStage phase;
        bool hasEventSystem;
        bool overUi;
        bool gestureBefore;
        const char* expected;
    };
    // Each row gives the phase, whether there is an event system, whether the touch is over the
    // UI, whether a gesture already runs, and the one event expected. Stationary without a gesture
    // begins one, just like Began, while a lift over the UI still ends the gesture, but with
    // false.
    const Row rows[] = {
        {TouchStage::Began, true, true, false, ""},
        {TouchStage::Began, false, false, false, "began 1,2"},
        {TouchStage::Began, true, false, false, "began 1,2"},
        {TouchStage::Moved, true, true, true, ""},
        {TouchStage::Moved, true, false, true, "move 1,2"},
        {TouchStage::Stationary, true, false, false, "began 1,2"},
        {TouchStage::Stationary, true, true, true, ""},
        {TouchStage::Ended, true, false, true, "ended true 1,2"},
        {TouchStage::Ended, true, true, true, "ended false 1,2"},
        {TouchStage::Ended, false, false, false, ""},
        {TouchStage::Canceled, true, false, true, "ended false 1,2"},
        {TouchStage::Canceled, true, false, false, ""},
    };
    for (const Row& row : rows) {
        // A cancel ends whatever gesture the row before left open, so each row starts from none.
        // Where a row needs one, it is begun at 9,9, so its position can't be confused with the
        // 1,2 of the call under test.
        InputTouch::ProcessTouch({0, {9, 9}, {}, TouchStage::Canceled}, false, false);
        if (row.gestureBefore)
            InputTouch::ProcessTouch({0, {9, 9}, {}, TouchStage::Began}, false, false);
        // Drops the events of the preparation, leaving only what the row's own call raises.
        events.clear();
        InputTouch::ProcessTouch({0, {1, 2}, {}, row.phase}, row.hasEventSystem, row.overUi);
        std::string got = events.empty() ? "" : events.back();
        EXPECT_EQ(got, row.expected) << Orvo::ToString(row.phase) << " events " << row.hasEventSystem
                                     << " ui " << row.overUi << " gesture " << row.gestureBefore;
        // Comparing only the last event would let an extra one before it pass, so the number is
        // limited too.
        EXPECT_LE(events.size(), 1u);
    }
    try {
        // 7 lies outside the phases in the table. The error has to carry the raw number, since
        // such a value has no name to print.
        InputTouch::ProcessTouch({0, {1, 2}, {}, static_cast<TouchStage>(7)}, false, false);
        FAIL() << "an unknown phase is an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid touch phase: 7");
    }
}

TEST_F(InputTouchTest, InitSwitchesMultiTouchOffAndEnables) {
    EXPECT_FALSE(input.MultiTouchEnabled());
    EXPECT_TRUE(InputTouch::Enable());
    // This single true comes from Init in the fixture's constructor.
    EXPECT_EQ(enables, std::vector<bool>{true});
    InputTouch::SetEnable(true);
    EXPECT_EQ(enables, std::vector<bool>{true}) << "the same value raises nothing";
    InputTouch::SetEnable(false);
    InputTouch::SetEnable(false);
    EXPECT_EQ(enables, (std::vector<bool>{true, false}));
}

TEST_F(InputTouchTest, TapOnThePlayfieldWithTheFingerHeldStill) {
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, {10, 20});
    Step();
    // No new event is pushed for these two frames, yet a resting finger reports a move in each of
    // them, at the unchanged position.
    Step(0.02, 2);
    input.PushTouch(1, Orvo::Input::TouchEvent::Up, {10, 20});
    Step();
    EXPECT_EQ(events,
              (std::vector<std::string>{"began 10,20", "move 10,20", "move 10,20", "ended true 10,20"}));
    // One more frame after the lift shows that the ended touch isn't reported again.
    Step();
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(InputTouchTest, TouchesAreIgnoredWhileDisabledAndAGestureSurvivesTheSwitch) {
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, {10, 20});
    Step();
    InputTouch::SetEnable(false);
    // The finger stays down for three frames with the reader off. No move arrives, but the gesture
    // isn't ended either, so IsBegan stays true.
    Step(0.02, 3);
    EXPECT_EQ(events, std::vector<std::string>{"began 10,20"});
    EXPECT_TRUE(InputTouch::IsBegan());
    InputTouch::SetEnable(true);
    input.PushTouch(1, Orvo::Input::TouchEvent::Move, {12, 20});
    Step();
    // The gesture goes on with a move. Had the switch dropped it, this touch would have begun a
    // new one at 12,20.
    EXPECT_EQ(events.back(), "move 12,20");
}

TEST_F(InputTouchTest, TapOnAButtonRaisesNothingAndADragOffItBeginsThere) {
    UseUi();
    overUi = true;
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, {5, 5});
    Step();
    input.PushTouch(1, Orvo::Input::TouchEvent::Move, {6, 5});
    Step();
    EXPECT_TRUE(events.empty());
    // No gesture was begun while the finger was over the UI, so the first touch off it begins one
    // where the finger is now, 40,5, and not at the 5,5 where it went down.
    overUi = false;
    input.PushTouch(1, Orvo::Input::TouchEvent::Move, {40, 5});
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"began 40,5"});
    overUi = true;
    input.PushTouch(1, Orvo::Input::TouchEvent::Up, {41, 5});
    Step();
    EXPECT_EQ(events.back(), "ended false 41,5") << "lifted over the UI";
}

TEST_F(InputTouchTest, CancelledTouchEndsWithoutSuccess) {
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, {3, 4});
    Step();
    // The cancel is pushed without a position, so the end is reported at the touch's last known
    // place, 3,4.
    input.PushCancelTouches();
    Step();
    EXPECT_EQ(events.back(), "ended false 3,4");
    EXPECT_FALSE(InputTouch::IsBegan());
}

TEST_F(InputTouchTest, MouseVariantReadsTheLeftButton) {
    // From here the reader takes mouse button 0 as the finger: press, motion while held and
    // release give the same three events as a touch.
    InputTouch::SetMouseVariant(true);
    input.PushMouseButton(0, true, {7, 8});
    Step();
    input.PushMouseMotion({9, 8});
    Step();
    input.PushMouseButton(0, false, {9, 8});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"began 7,8", "move 9,8", "ended true 9,8"}));
}

} // namespace

namespace {

// A second engine made later is the current one; the touches still come from the engine whose scheduler
// steps the reader, and the other engine's input is never read.
TEST_F(InputTouchTest, ReadsTheTouchesOfTheSchedulersEngineNotTheCurrentOne) {
    Orvo::ManualClock otherClock;
    Orvo::Engine other(otherClock);
    Orvo::Input otherInput;
    other.AddFrameSystem(otherInput);
    ASSERT_EQ(Orvo::Engine::Current(), &other);

    // This touch is live in the other engine before the fixture's engine steps. If the reader took
    // it, 50,60 would show up in events.
    otherInput.PushTouch(2, Orvo::Input::TouchEvent::Down, {50, 60});
    otherClock.Advance(0.02);
    other.RunFrame();
    input.PushTouch(1, Orvo::Input::TouchEvent::Down, {10, 20});
    Step();
    EXPECT_EQ(events, std::vector<std::string>{"began 10,20"});
    // otherInput is declared after other and so destroyed before it, which is why it is taken off
    // the engine while both still exist.
    other.RemoveFrameSystem(otherInput);
}

} // namespace
