#include "platform/desktop/android/NxToolsetDesktop.h"
#include "engine/base/LogCapture.h"
#include "platform/desktop/android/JavaException.h"
#include "platform/desktop/android/JavaRuntime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace Orvo;

namespace {

const JavaType Void = JavaKind::Void;

// The calls a callback proxy received, with the thread each came on.
struct CallbackLog {
    struct Call {
        JavaArgs args;
        std::thread::id thread;
    };
    std::mutex mutex;
    std::vector<Call> calls;

    JavaProxyRef MakeProxy(JavaRuntime& java) {
        return java.MakeProxy(NxToolsetDesktop::CallbackInterface,
                              [this](std::string_view method, const JavaArgs& args) {
                                  EXPECT_EQ(method, "OnCallback");
                                  std::lock_guard lock(mutex);
                                  calls.push_back({args, std::this_thread::get_id()});
                                  return JavaValue();
                              });
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class FakePresenter : public NativeDialogPresenter {
public:
    std::vector<std::string> toasts;
    std::vector<NativePopup> popups;
    std::vector<Answer> answers;

    void ShowToast(const std::string& text) override { toasts.push_back(text); }
    void ShowPopup(const NativePopup& popup, Answer answer) override {
        popups.push_back(popup);
        answers.push_back(std::move(answer));
    }
};

class NxToolsetDesktopTest : public ::testing::Test {
protected:
    JavaValue Activity(const char* method, const JavaType& result, const JavaArgs& args = {}) {
        return java.FindClass(NxToolsetDesktop::ActivityClass).CallStatic(method, result, args);
    }
    void Drain() { java.Thread().WaitUntilIdle(); }

    JavaRuntime java;
    NxToolsetDesktop library{java};
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
};

TEST_F(NxToolsetDesktopTest, EveryCallOfTheFacadesExistsWithItsArgumentAndResultKinds) {
    auto proxy = java.MakeProxy(NxToolsetDesktop::CallbackInterface, {});
    struct Case {
        const char* className;
        const char* method;
        JavaArgs args;
        JavaType result;
    };
    const JavaStringArray labels{"OK", std::nullopt, std::nullopt};
    const Case cases[] = {
        {NxToolsetDesktop::ActivityClass, "NxActivityIsNeedToUpdate", {}, JavaKind::Boolean},
        {NxToolsetDesktop::ActivityClass, "NxActivitySetCallbackChangeVisibleState", {proxy}, Void},
        {NxToolsetDesktop::ActivityClass, "NxActivitySetDebugEnable", {true}, Void},
        {NxToolsetDesktop::ActivityClass, "NxActivityShowToast", {"hi"}, Void},
        {NxToolsetDesktop::ActivityClass,
         "NxActivityShowPopup",
         {"t", "m", false, labels, proxy, nullptr, nullptr, true},
         Void},
        {NxToolsetDesktop::ActivityClass, "NxActivityGetIsReferrerInfoValid", {}, JavaKind::Boolean},
        {NxToolsetDesktop::ActivityClass, "NxActivityGetReferrerScheme", {}, JavaKind::String},
        {NxToolsetDesktop::ActivityClass, "NxActivityGetReferrerInfo", {}, JavaKind::String},
        {NxToolsetDesktop::ActivityClass, "NxActivityGetReferrerString", {}, JavaKind::String},
        {NxToolsetDesktop::ActivityClass, "NxActivityProcessReferrer", {}, Void},
        {NxToolsetDesktop::ReachabilityClass, "NxNetworkReachabilityInit", {proxy}, Void},
        {NxToolsetDesktop::ReachabilityClass, "NxNetworkReachabilityNetworkStatus", {}, JavaKind::Int},
        {NxToolsetDesktop::VibrationClass, "NxVibrationManagerPlayVibration", {int64_t{15}, 15, true}, Void},
        {NxToolsetDesktop::UtilitiesClass, "UtilitiesGetGooglePlayAdvertisingId", {}, JavaKind::String},
        {NxToolsetDesktop::UtilitiesClass, "UtilitiesGetAmazonAdvertisingId", {}, JavaKind::String},
        {NxToolsetDesktop::UtilitiesClass, "UtilitiesGetMetaDataInt", {"orvo.splash-mode"}, JavaKind::Int},
    };
    LogCapture quiet;
    for (const Case& c : cases)
        EXPECT_NO_THROW(java.FindClass(c.className).CallStatic(c.method, c.result, c.args)) << c.method;
    EXPECT_FALSE(Activity("NxActivityIsNeedToUpdate", JavaKind::Boolean).AsBool());
    EXPECT_FALSE(Activity("NxActivityGetIsReferrerInfoValid", JavaKind::Boolean).AsBool());
    EXPECT_EQ(Activity("NxActivityGetReferrerString", JavaKind::String).AsString(), "");
    EXPECT_TRUE(library.IsDebugEnabled());
}

TEST_F(NxToolsetDesktopTest, VibrationTakesItsDurationAsALongAndIsLogged) {
    LogCapture log;
    JavaClass vibration = java.FindClass(NxToolsetDesktop::VibrationClass);
    vibration.CallStatic("NxVibrationManagerPlayVibration", Void, {int64_t{35}, 200, false});
    EXPECT_TRUE(log.Contains("Vibration: 35 ms at amplitude 200"));
    try {
        vibration.CallStatic("NxVibrationManagerPlayVibration", Void, {35, 200, false});
        ADD_FAILURE() << "an int duration was accepted";
    } catch (const JavaException& error) {
        EXPECT_EQ(error.ClassName(), JavaException::NoSuchMethod);
    }
}

TEST_F(NxToolsetDesktopTest, ToastsGoToThePresenterAndByDefaultToTheLog) {
    {
        LogCapture log;
        Activity("NxActivityShowToast", Void, {"Saved"});
        EXPECT_TRUE(log.Contains("Toast: Saved"));
    }
    library.SetPresenter(presenter);
    Activity("NxActivityShowToast", Void, {"Level 3"});
    EXPECT_EQ(presenter->toasts, std::vector<std::string>{"Level 3"});
}

TEST_F(NxToolsetDesktopTest, APopupShowsTheLabelledSlotsAndAnswersOnTheJavaThread) {
    library.SetPresenter(presenter);
    CallbackLog positive, neutral;
    Activity("NxActivityShowPopup", Void,
             {"Update", "A new version is out", true,
              JavaStringArray{"Update now", std::nullopt, "Remind later"}, positive.MakeProxy(java), nullptr,
              neutral.MakeProxy(java), true});

    ASSERT_EQ(presenter->popups.size(), 1u);
    const NativePopup& popup = presenter->popups[0];
    EXPECT_EQ(popup.title, "Update");
    EXPECT_EQ(popup.message, "A new version is out");
    EXPECT_TRUE(popup.isCancelable);
    EXPECT_TRUE(popup.isBoldAcceptButton);
    ASSERT_EQ(popup.buttons.size(), 2u);
    EXPECT_EQ(popup.buttons[0].index, 0);
    EXPECT_EQ(popup.buttons[0].label, "Update now");
    EXPECT_EQ(popup.buttons[1].index, 2);
    EXPECT_EQ(popup.buttons[1].label, "Remind later");

    LogCapture log;
    presenter->answers[0](1); // no such button on this popup
    presenter->answers[0](2);
    presenter->answers[0](0); // the dialog is gone after its first press
    Drain();
    EXPECT_TRUE(log.Contains("does not have: 1"));
    EXPECT_TRUE(positive.Calls().empty());
    auto calls = neutral.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[0].thread, java.Thread().Id());
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST_F(NxToolsetDesktopTest, APopupWithoutButtonsOrTextsShowsEmptyTexts) {
    library.SetPresenter(presenter);
    Activity("NxActivityShowPopup", Void,
             {nullptr, "x", false, JavaStringArray(3), nullptr, nullptr, nullptr, false});
    Activity("NxActivityShowPopup", Void, {"t", "m", false, nullptr, nullptr, nullptr, nullptr, false});
    ASSERT_EQ(presenter->popups.size(), 2u);
    EXPECT_EQ(presenter->popups[0].title, "");
    EXPECT_TRUE(presenter->popups[0].buttons.empty());
    EXPECT_TRUE(presenter->popups[1].buttons.empty());
}

TEST_F(NxToolsetDesktopTest, VisibilityChangesReachTheRegisteredCallbackOnTheJavaThread) {
    library.NotifyVisibility(false); // nobody registered yet: nothing to call
    library.NotifyVisibility(true);
    CallbackLog visibility;
    Activity("NxActivitySetCallbackChangeVisibleState", Void, {visibility.MakeProxy(java)});
    library.NotifyVisibility(false);
    library.NotifyVisibility(false); // minimised after losing focus: still one change
    library.NotifyVisibility(true);
    Drain();

    auto calls = visibility.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, JavaArgs{false});
    EXPECT_EQ(calls[1].args, JavaArgs{true});
    for (const auto& call : calls)
        EXPECT_EQ(call.thread, java.Thread().Id());
}

TEST_F(NxToolsetDesktopTest, ReachabilityFollowsTheSettableStatus) {
    JavaClass reachability = java.FindClass(NxToolsetDesktop::ReachabilityClass);
    EXPECT_EQ(reachability.CallStatic("NxNetworkReachabilityNetworkStatus", JavaKind::Int).AsInt(),
              NxToolsetDesktop::ReachableViaWiFi);
    CallbackLog changes;
    reachability.CallStatic("NxNetworkReachabilityInit", Void, {changes.MakeProxy(java)});
    library.SetNetworkStatus(NxToolsetDesktop::NotReachable);
    library.SetNetworkStatus(NxToolsetDesktop::NotReachable);
    library.SetNetworkStatus(NxToolsetDesktop::ReachableViaWwan);
    Drain();

    EXPECT_EQ(reachability.CallStatic("NxNetworkReachabilityNetworkStatus", JavaKind::Int).AsInt(),
              NxToolsetDesktop::ReachableViaWwan);
    auto calls = changes.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, JavaArgs{0});
    EXPECT_EQ(calls[1].args, JavaArgs{1});
    EXPECT_NE(calls[0].thread, std::this_thread::get_id());
}

TEST_F(NxToolsetDesktopTest, TheCallbackInterfaceDeclaresEveryArgumentListTheLibraryReports) {
    java.Thread().SetSynchronous(true);
    CallbackLog log;
    JavaProxyRef proxy = log.MakeProxy(java);
    const JavaArgs argumentLists[] = {
        {},
        {"a"},
        {"a", true},
        {"a", 1},
        {"a", "b"},
        {"a", "b", true, false},
        {true},
        {1},
        {"a", "b", "c", 1},
        {"a", "b", 1},
        {"a", "b", 1, 2},
        {1, true},
        {JavaStringArray{"a", std::nullopt}},
        {1, "a", "b"},
        {1, "a"},
        {1, 2, "a"},
        {1, 2, "a", "b"},
        {1, 2, 3, "a"},
        {1, 2, 3, "a", "b"},
    };
    for (const JavaArgs& args : argumentLists)
        EXPECT_NO_THROW(java.CallProxy(proxy, "OnCallback", args)) << ToString(args);
    EXPECT_EQ(log.Calls().size(), std::size(argumentLists));
    EXPECT_THROW(java.CallProxy(proxy, "OnCallback", {int64_t{1}}), JavaException);
}

TEST(NxToolsetDesktopDefault, TheDefaultRuntimeHasTheLibraryInstalled) {
    JavaRuntime& java = JavaRuntime::Default();
    EXPECT_EQ(&JavaRuntime::Default(), &java);
    for (const char* name : {NxToolsetDesktop::ActivityClass, NxToolsetDesktop::CallbackInterface,
                             NxToolsetDesktop::ReachabilityClass, NxToolsetDesktop::VibrationClass,
                             NxToolsetDesktop::UtilitiesClass})
        EXPECT_TRUE(java.IsDefined(name)) << name;
    EXPECT_EQ(NxToolsetDesktop::Default().NetworkStatus(), NxToolsetDesktop::ReachableViaWiFi);
}

} // namespace
