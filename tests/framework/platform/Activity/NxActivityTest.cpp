/*
 * Checks both directions of the activity facade: calls going out to Java and visibility reports
 * coming back. Outgoing calls are read from the Java VM's journal through StaticCalls, while
 * popups also land in a recording presenter whose stored answers let a test press a button.
 * Reports start with library.NotifyVisibility and run on the Java thread, so a test calls Drain
 * before looking at results. A report that was queued for the main thread needs a Step after that
 * Drain.
 */
#include "framework/platform/Activity/NxActivity.h"

#include "engine/base/LogCapture.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/platform/PlatformStartup.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

using namespace Modules::General;
using Modules::General::Testing::PlatformFixture;
using Modules::General::Testing::Received;
using Orvo::JavaStringArray;
using Orvo::JavaValue;

namespace {

// Keeps each popup's answer function instead of calling it, so a test decides when a button is
// pressed and which one.
class RecordingPresenter : public Orvo::NativeDialogPresenter {
public:
    std::vector<Orvo::NativePopup> popups;
    std::vector<Answer> answers;
    void ShowToast(const std::string&) override {}
    void ShowPopup(const Orvo::NativePopup& popup, Answer answer) override {
        popups.push_back(popup);
        answers.push_back(std::move(answer));
    }
};

// The handlers are named members because removal has to be given the same handler that was added.
// Each one writes to its own Received, which also keeps the thread of the call.
struct NxActivityTest : PlatformFixture {
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    Received<bool> first, second;
    NxActivity::VisibilityHandler a{[this](bool visible) { first.Add(visible); }};
    NxActivity::VisibilityHandler b{[this](bool visible) { second.Add(visible); }};

    // The base fixture has already built the library by the time this body runs. The shared
    // pointer stays in the fixture so that tests can read what was recorded.
    NxActivityTest() { library.SetPresenter(presenter); }

    // Counts how often the native visibility callback was sent to Java since the journal began,
    // not how many handlers are subscribed.
    size_t Registrations() { return StaticCalls(NxActivity::METHOD_CALLBACK_CHANGE_VISIBLE_STATE).size(); }
};

} // namespace

TEST_F(NxActivityTest, APopupSendsItsEightArgumentsWithButtonsInTheirSlots) {
    bool updatePressed = false;
    // The buttons are listed Neutral first and Positive second, so the checks below prove that
    // ButtonIndex places a button, not its position in the list.
    NxActivity::ShowPopup(
        "Update your app", "Please update", false,
        {{"Remind later", [] {}, NxAndroidButtonOnPopup::ButtonIndex::Neutral},
         {"Update now", [&] { updatePressed = true; }, NxAndroidButtonOnPopup::ButtonIndex::Positive}},
        true);

    auto calls = StaticCalls(NxActivity::METHOD_SHOW_POPUP);
    ASSERT_EQ(calls.size(), 1u);
    const Orvo::JavaArgs& args = calls[0].args;
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], JavaValue("Update your app"));
    EXPECT_EQ(args[1], JavaValue("Please update"));
    EXPECT_EQ(args[2], JavaValue(false));
    // Positive is element 0, Negative 1 and Neutral 2. No Negative button was given, so its text
    // is null here and its callback, args[5], is null too.
    EXPECT_EQ(args[3], JavaValue(JavaStringArray{"Update now", std::nullopt, "Remind later"}));
    EXPECT_TRUE(args[4].IsProxy());
    EXPECT_TRUE(args[5].IsNull());
    EXPECT_TRUE(args[6].IsProxy());
    EXPECT_EQ(args[7], JavaValue(true));

    // The press comes back on the Java thread and reaches the button's callback.
    ASSERT_EQ(presenter->answers.size(), 1u);
    // Answer 0 picks the Positive slot. updatePressed may be read only after Drain, since the
    // callback is set off from another thread.
    presenter->answers[0](0);
    Drain();
    EXPECT_TRUE(updatePressed);
}

TEST_F(NxActivityTest, ALaterButtonOfASlotReplacesTheEarlierOneAndNullTextsPassAsNull) {
    NxActivity::ShowPopup(std::nullopt, "m", true,
                          {{"Old", {}, NxAndroidButtonOnPopup::ButtonIndex::Negative},
                           {"New", {}, NxAndroidButtonOnPopup::ButtonIndex::Negative},
                           {"Out of range", {}, static_cast<NxAndroidButtonOnPopup::ButtonIndex>(3)}},
                          false);
    // The cast value 3 lies one past the last slot. That button is dropped, and the popup is still
    // sent with the other slots intact.
    const Orvo::JavaArgs args = StaticCalls(NxActivity::METHOD_SHOW_POPUP).at(0).args;
    EXPECT_TRUE(args[0].IsNull()) << args[0].ToString();
    EXPECT_EQ(args[3], JavaValue(JavaStringArray{std::nullopt, "New", std::nullopt}));
    EXPECT_TRUE(args[4].IsNull());
    // "New" has an empty callback and still gets a proxy: an occupied slot decides this, not
    // whether there is something to call.
    EXPECT_TRUE(args[5].IsProxy());
    EXPECT_TRUE(args[6].IsNull());
}

TEST_F(NxActivityTest, TheSimpleCallsSendTheirArgumentsAndReadTheirResults) {
    library.SetNeedToUpdate(true);
    EXPECT_TRUE(NxActivity::IsNeedUpdate());
    NxActivity::SetDebugEnable(true);
    EXPECT_TRUE(library.IsDebugEnabled());
    NxActivity::ShowToast("Saved");
    EXPECT_EQ(StaticCalls(NxActivity::METHOD_SHOW_TOAST).at(0).args, Orvo::JavaArgs{"Saved"});
    // The library holds no referrer here, so the flag is false and the three texts are empty.
    EXPECT_FALSE(NxActivity::IsReferrerInfoValid());
    EXPECT_EQ(NxActivity::ReferrerScheme(), "");
    EXPECT_EQ(NxActivity::ReferrerInfo(), "");
    EXPECT_EQ(NxActivity::ReferrerString(), "");
    NxActivity::ProcessReferrer();
    EXPECT_EQ(StaticCalls(NxActivity::METHOD_PROCESS_REFERRER).size(), 1u);
}

TEST_F(NxActivityTest, SubscribersRegisterTheNativeCallbackOnceAndAgainOnlyAfterAllHaveLeft) {
    NxActivity::AddOnChangeVisibleState(a);
    NxActivity::AddOnChangeVisibleState(b);
    EXPECT_EQ(Registrations(), 1u);
    NxActivity::RemoveOnChangeVisibleState(a);
    NxActivity::RemoveOnChangeVisibleState(b);
    // Since Java is not told about the removals, the next first subscriber causes a second
    // registration.
    EXPECT_EQ(Registrations(), 1u); // nothing is sent on removal
    NxActivity::AddOnChangeVisibleState(a);
    EXPECT_EQ(Registrations(), 2u);
}

TEST_F(NxActivityTest, HiddenReachesSubscribersAtOnceOnTheJavaThreadAndVisibleOnTheMainThreadAtTheNextTick) {
    NxActivity::AddOnChangeVisibleState(a);
    // With no show waiting, a hide needs just the Drain and no Step, because it is delivered
    // inside the Java thread's own call.
    library.NotifyVisibility(false);
    Drain();
    ASSERT_EQ(first.Values(), std::vector<bool>{false});
    EXPECT_EQ(first.Threads()[0], java.Thread().Id());

    library.NotifyVisibility(true);
    Drain();
    // The show has reached native code by now but is still queued, so the count stays at 1 until
    // the Step.
    EXPECT_EQ(first.Values().size(), 1u);
    Step();
    ASSERT_EQ(first.Values(), (std::vector<bool>{false, true}));
    EXPECT_EQ(first.Threads()[1], std::this_thread::get_id());
}

TEST_F(NxActivityTest, AHideAfterAWaitingShowWaitsBehindIt) {
    NxActivity::AddOnChangeVisibleState(a);
    NxActivity::AddOnChangeVisibleState(b);
    // The first hide finds nothing queued and is delivered at once, giving {false}. The show is
    // queued, and the second hide must queue behind it, or subscribers would see false, false,
    // true and end up believing the activity is visible.
    library.NotifyVisibility(false);
    library.NotifyVisibility(true);
    library.NotifyVisibility(false);
    Drain();
    EXPECT_EQ(first.Values(), std::vector<bool>{false});
    Step();
    EXPECT_EQ(first.Values(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(second.Values(), (std::vector<bool>{false, true, false}));

    // With nothing waiting, a hide is again delivered at once.
    library.NotifyVisibility(true);
    Drain();
    Step();
    library.NotifyVisibility(false);
    Drain();
    EXPECT_EQ(first.Values(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(first.Threads().back(), java.Thread().Id());
}

TEST_F(NxActivityTest, AReportWithNoSubscribersDoesNothing) {
    // Adding and then removing leaves the native callback registered in Java, so both reports
    // below do arrive and find an empty subscriber list.
    NxActivity::AddOnChangeVisibleState(a);
    NxActivity::RemoveOnChangeVisibleState(a);
    library.NotifyVisibility(false);
    library.NotifyVisibility(true);
    Drain();
    Step();
    EXPECT_TRUE(first.Values().empty());
}

TEST_F(NxActivityTest, TheStartupHookFeedsTheApplicationStateRegisterFromTheActivity) {
    PlatformStartup::Install(engine);
    Received<bool> background;
    NxApplicationStateRegister::Handler handler([&](bool entered) { background.Add(entered); });
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(handler);
    EXPECT_EQ(Registrations(), 1u);

    // The meaning flips on the way: visible false becomes entered-background true, and visible
    // true becomes false. The Step is needed because the show is delivered on the main thread.
    library.NotifyVisibility(false);
    Drain();
    library.NotifyVisibility(true);
    Drain();
    Step();
    EXPECT_EQ(background.Values(), (std::vector<bool>{true, false}));
}
