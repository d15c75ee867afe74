/*
 * Checks the life of a screen: Show lists it and blocks touch input, Showed opens input again,
 * Hide blocks it, and Hided deactivates and unlists the unit before running the callback with the
 * result. It also covers the back key, which goes to the head of the shared ShownUnits list and
 * only while touch input is on. InstantUnit runs each pair of steps at once, while SlowUnit leaves
 * the second step to the test, so the blocked time in between can be examined.
 */
#include "game/runtime/Units/UiUnit.h"

#include "engine/audio/AudioClip.h"
#include "engine/input/SdlInputFeeder.h"
#include "engine/platform/Window.h"
#include "tests/game/runtime/Units/UnitsFixture.h"
#include "tests/support/Device.h"

#include <SDL2/SDL.h>

#include <any>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Core::InputTouch;
using Core::ShownUnits;

// A screen without animation: Showed at once, Hided at once.
template <class T>
struct InstantUnit : Core::UiUnit<T> {
    // Null means that nothing is recorded; units made through Instant get the fixture's trace.
    std::vector<std::string>* trace = nullptr;
    void Show(typename Core::UiUnit<T>::Callback onHided) override {
        // The base call comes first because it blocks input, which Showed then opens; the other
        // way round the unit would stay blocked.
        Core::UiUnit<T>::Show(std::move(onHided));
        this->Showed();
    }
    void Hide(T result) override {
        Core::UiUnit<T>::Hide(result);
        this->Hided(result);
    }
    // Notes the key before the base class hides the unit, so "back A" stands ahead of "A false" in
    // the trace.
    void OnBackButtonClick() override {
        if (trace)
            trace->push_back("back " + this->name());
        Core::UiUnit<T>::OnBackButtonClick();
    }
    Orvo::UiCanvas* Canvas() const { return this->canvas.Get(); }
};

// A screen that stays between Show and Showed (and Hide and Hided) until the test says so.
struct SlowUnit : Core::UiUnit<bool> {};

enum class Outcome { First, Second };

struct UiUnitTest : Core::Testing::UnitsFixture {
    std::vector<std::string> trace;

    InstantUnit<bool>& Instant(const char* name, bool canHide = true) {
        auto& unit = MakeUnit<InstantUnit<bool>>(name);
        unit.canHideUsingBackButton = canHide;
        unit.trace = &trace;
        return unit;
    }
    auto Recorder(const char* name) {
        // The lambda keeps the bare name pointer and the fixture, so pass a string literal and let
        // the fixture outlive the callback.
        return
            [this, name](bool result) { trace.push_back(std::string(name) + (result ? " true" : " false")); };
    }
};

TEST_F(UiUnitTest, ShowAndHideRunInOrderAndTheCallbackComesLast) {
    SlowUnit& unit = MakeUnit<SlowUnit>("Popup");
    bool called = false;
    // The checks inside run only if the callback does, which is why called is tested at the end.
    unit.Show([&](bool result) {
        called = true;
        EXPECT_TRUE(result);
        EXPECT_FALSE(unit.sceneObject().activeSelf()) << "inactive before the callback";
        EXPECT_TRUE(ShownUnits::Units().empty()) << "unlisted before the callback";
        EXPECT_TRUE(InputTouch::Enable());
    });
    EXPECT_TRUE(unit.sceneObject().activeSelf());
    EXPECT_FALSE(InputTouch::Enable()) << "blocked from Show";
    EXPECT_FALSE(unit.GetComponent<Orvo::UiHitTester>()->enabled()) << "hit testing follows touch input";
    ASSERT_EQ(ShownUnits::Units().size(), 1u);
    auto* canvas = unit.GetComponent<Orvo::UiCanvas>();
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 1.5f);

    unit.Showed();
    EXPECT_TRUE(InputTouch::Enable());
    EXPECT_TRUE(unit.GetComponent<Orvo::UiHitTester>()->enabled());

    unit.Hide(true);
    EXPECT_FALSE(InputTouch::Enable()) << "blocked from Hide";
    EXPECT_TRUE(unit.sceneObject().activeSelf()) << "Hide alone leaves the unit up";
    EXPECT_FALSE(called);
    unit.Hided(true);
    EXPECT_TRUE(called);
}

TEST_F(UiUnitTest, ShowPlaysTheShowClipAfterItsDelay) {
    SlowUnit& unit = MakeUnit<SlowUnit>("Popup");
    unit.showClip = Orvo::AudioClip::FromSamples("Show", std::vector<float>(2000, 0.5f), 1, 1000);
    // Nothing sounds after 0.05 s; two more frames bring the time to 0.15 s, past the delay.
    unit.delayShowClip = 0.1f;
    auto voices = [&] {
        int n = 0;
        for (const Orvo::MixVoice& v : static_cast<Orvo::SilentAudioBackend&>(audio->Backend()).Voices())
            n += v.clip == unit.showClip;
        return n;
    };
    unit.Show([](bool) {});
    Step(0.05);
    EXPECT_EQ(voices(), 0) << "not before its delay";
    Step(0.05, 2);
    EXPECT_EQ(voices(), 1);
}

TEST_F(UiUnitTest, EveryLiveUnitFollowsTheTouchSwitchShownOrNot) {
    SlowUnit& a = MakeUnit<SlowUnit>("A");
    SlowUnit& b = MakeUnit<SlowUnit>("B");
    // Neither unit has been shown, yet both hit testers must follow the switch.
    InputTouch::SetEnable(false);
    EXPECT_FALSE(a.GetComponent<Orvo::UiHitTester>()->enabled());
    EXPECT_FALSE(b.GetComponent<Orvo::UiHitTester>()->enabled());
    InputTouch::SetEnable(true);
    EXPECT_TRUE(b.GetComponent<Orvo::UiHitTester>()->enabled());

    // The switch must no longer reach the destroyed unit when it is thrown next; the reference a
    // is dead from here on.
    Orvo::DestroyImmediate(a.sceneObject());
    InputTouch::SetEnable(false);
    EXPECT_FALSE(b.GetComponent<Orvo::UiHitTester>()->enabled()) << "a destroyed unit left the switch";
}

TEST_F(UiUnitTest, BackKeyHidesTheEarliestShownUnitFirst) {
    auto& a = Instant("A");
    auto& b = Instant("B");
    a.Show(Recorder("A"));
    b.Show(Recorder("B"));
    // A was shown first and so is the head, though B was shown over it.
    PressBack();
    EXPECT_EQ(trace, (std::vector<std::string>{"back A", "A false"})) << "one press reaches one unit";
    PressBack();
    EXPECT_EQ(trace, (std::vector<std::string>{"back A", "A false", "back B", "B false"}));
    EXPECT_TRUE(ShownUnits::Units().empty());
}

// The unit reads the back key of its own engine's input, whichever engine was made last.
TEST_F(UiUnitTest, BackKeyIsReadFromTheUnitsEngineWhileAnotherIsCurrent) {
    Orvo::ManualClock otherClock;
    // Made after the fixture's engine, so this one is the current engine when the key is pressed.
    Orvo::Engine other(otherClock);
    Orvo::Input otherInput;
    other.AddFrameSystem(otherInput);
    auto& a = Instant("A");
    a.Show(Recorder("A"));
    PressBack();
    EXPECT_EQ(trace, (std::vector<std::string>{"back A", "A false"}));
    // otherInput is destroyed before other, so it has to be taken out of the engine first.
    other.RemoveFrameSystem(otherInput);
}

TEST_F(UiUnitTest, BackKeyIsIgnoredWhileAnyUnitAnimatesOrTheUnitBlocksIt) {
    auto& a = Instant("A");
    a.Show(Recorder("A"));
    SlowUnit& slow = MakeUnit<SlowUnit>("Slow");
    // A is the head and would answer, but the unit still appearing holds input off for everyone.
    slow.Show([](bool) {});
    PressBack();
    EXPECT_TRUE(trace.empty()) << "input is off while a unit appears";
    slow.Showed();

    a.SetIsBackButtonHideBlocked(true);
    PressBack();
    EXPECT_TRUE(trace.empty()) << "blocked";
    // Unblocked again, so the next silent press can only be due to the unit that is disappearing.
    a.SetIsBackButtonHideBlocked(false);

    slow.Hide(false);
    PressBack();
    EXPECT_TRUE(trace.empty()) << "input is off while a unit disappears";
    slow.Hided(false);
    PressBack();
    EXPECT_EQ(trace, (std::vector<std::string>{"back A", "A false"}));
}

TEST_F(UiUnitTest, AHeadThatRefusesTheBackKeyKeepsEveryOtherUnitFromAnswering) {
    // A is the head but may not be hidden by the key. The press is not passed on to B, so both
    // stay listed.
    auto& a = Instant("A", false);
    auto& b = Instant("B");
    a.Show(Recorder("A"));
    b.Show(Recorder("B"));
    PressBack();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(ShownUnits::Units().size(), 2u);
}

TEST_F(UiUnitTest, BackKeyReportsTheDefaultResult) {
    auto& flag = MakeUnit<InstantUnit<bool>>("Bool");
    auto& choice = MakeUnit<InstantUnit<Outcome>>("Enum");
    auto& any = MakeUnit<InstantUnit<std::any>>("Any");
    flag.canHideUsingBackButton = choice.canHideUsingBackButton = any.canHideUsingBackButton = true;

    // The optionals tell a callback that never ran from one that ran with a default value.
    std::optional<bool> flagResult;
    std::optional<Outcome> choiceResult;
    std::optional<std::any> anyResult;
    flag.Show([&](bool r) { flagResult = r; });
    // Each unit is hidden by its own key press before the next is shown, so it is the only one
    // listed when its turn comes.
    PressBack();
    choice.Show([&](Outcome r) { choiceResult = r; });
    PressBack();
    any.Show([&](std::any r) { anyResult = r; });
    PressBack();
    // The default is a value-initialised result: false for bool, the enumerator with value 0 for
    // the enum, an empty std::any for the last.
    EXPECT_EQ(flagResult, false);
    EXPECT_EQ(choiceResult, Outcome::First);
    ASSERT_TRUE(anyResult.has_value());
    EXPECT_FALSE(anyResult->has_value()) << "no reference";
}

// The desktop road of the back key: the window's event queue, the input feeder, the frame. Escape must reach
// the unit and leave the window open; only the close button quits.
TEST_F(UiUnitTest, EscapeFromTheWindowReachesTheShownUnitAndTheWindowStaysOpen) {
    // SDL picks its video driver during initialisation, so the variable has to be set before that.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        TUMBLIX_SKIP_WITHOUT_DEVICE(std::string("no display-less video driver: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("back key", 0, 0, 200, 100, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        Orvo::SdlInputFeeder feeder(input);
        auto& popup = Instant("Popup");
        popup.Show(Recorder("Popup"));
        // Queues one key event for the window and reads the queue at once; the returned value
        // tells whether a quit was asked for.
        auto key = [&](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
            return Orvo::Window::ReadEvents();
        };
        EXPECT_FALSE(key(SDL_KEYDOWN).quit);
        // A frame after each event lets the unit see the key down before its release arrives.
        Step();
        EXPECT_FALSE(key(SDL_KEYUP).quit);
        Step();
        EXPECT_EQ(trace, (std::vector<std::string>{"back Popup", "Popup false"}));

        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        // Shows that quit does get reported, so the two false results above mean something.
        EXPECT_TRUE(Orvo::Window::ReadEvents().quit);
    }
    SDL_DestroyWindow(window);
    // Leftover events are dropped while SDL is still up, so they cannot reach a later test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(UiUnitTest, CloseTakesTheUnitAwayWithoutCallbackOrTouchingInput) {
    SlowUnit& unit = MakeUnit<SlowUnit>("Popup");
    bool called = false;
    unit.Show([&](bool) { called = true; });
    unit.Close();
    EXPECT_FALSE(called);
    EXPECT_FALSE(unit.sceneObject().activeSelf());
    EXPECT_TRUE(ShownUnits::Units().empty());
    // Close does not end the block that Show began; a unit closed before Showed leaves input off.
    EXPECT_FALSE(InputTouch::Enable()) << "left as Show set it";

    Core::IClosable& closable = unit;
    // The same unit can be shown again after Close. This time Showed opens input first, and Close
    // must leave it open.
    unit.Show([&](bool) { called = true; });
    unit.Showed();
    closable.Close();
    EXPECT_TRUE(InputTouch::Enable());
    EXPECT_FALSE(called);
}

TEST_F(UiUnitTest, AUnitShownTwiceIsListedTwiceAndOneHidedRemovesOneEntry) {
    auto& a = Instant("A");
    auto& b = Instant("B");
    a.Show(Recorder("A"));
    b.Show(Recorder("B"));
    // The qualified call goes past InstantUnit's override, so no Showed follows. The list is now
    // A, B, A.
    a.Core::UiUnit<bool>::Show(Recorder("A2"));
    ASSERT_EQ(ShownUnits::Units().size(), 3u);
    // Takes out the first entry for A, leaving B, A with B as the head.
    a.Hided(true);
    ASSERT_EQ(ShownUnits::Units().size(), 2u);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(b)) << "the first entry went";
    EXPECT_EQ(ShownUnits::Units()[1].Get(), &a);
}

TEST_F(UiUnitTest, ACallbackMayShowTheNextUnitWhichStaysBlockedUntilShowed) {
    SlowUnit& first = MakeUnit<SlowUnit>("First");
    SlowUnit& next = MakeUnit<SlowUnit>("Next");
    // Works because the callback is the last step of Hided: input is opened before it runs, so the
    // block set by next.Show is not undone.
    first.Show([&](bool) { next.Show([](bool) {}); });
    first.Showed();
    first.Hide(true);
    first.Hided(true);
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(next));
    EXPECT_FALSE(InputTouch::Enable());
    next.Showed();
    EXPECT_TRUE(InputTouch::Enable());
}

TEST_F(UiUnitTest, TheCallbackStaysStoredAfterItRan) {
    SlowUnit& unit = MakeUnit<SlowUnit>("Popup");
    int calls = 0;
    unit.Show([&](bool) { ++calls; });
    unit.Hided(false);
    // The callback is not cleared after use, so a second Hided runs it again; code ending a unit
    // must call Hided once per Show.
    unit.Hided(false);
    EXPECT_EQ(calls, 2);
}

TEST_F(UiUnitTest, ShowingWithoutAMainCameraLogsAndStillShows) {
    // The camera has to go before Show, which is when the unit looks for one to give its canvas.
    Orvo::DestroyImmediate(camera->sceneObject());
    SlowUnit& unit = MakeUnit<SlowUnit>("Popup");
    unit.Show([](bool) {});
    EXPECT_TRUE(Logged("no main camera"));
    EXPECT_TRUE(ShownUnits::IsLastShownUnit(unit));
    EXPECT_FALSE(InputTouch::Enable());
}

} // namespace
