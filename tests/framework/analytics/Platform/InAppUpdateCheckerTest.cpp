/*
 * Checks the choice between a forced update, a soft update and none, and what follows when the
 * popup is answered. The checker reads a version from a scripted store page and compares it with
 * the app's version and the settings in the shared record. A recording presenter keeps each popup
 * with its answer callback, so the test acts as the user by calling that callback later. Opened
 * addresses are collected by a replaced launcher instead of starting a browser.
 */
#include "framework/analytics/Platform/InAppUpdateChecker.h"

#include "framework/core/Storage/CustomPrefstore.h"
#include "tests/framework/analytics/Platform/PlatformServicesFixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace Modules::General {
namespace {

namespace Replies = TestSupport::PlatformServicesReplies;
using Reply = TestSupport::TestHttpServer::Reply;

constexpr const char* StorePath = "/store/apps/details";

// Keeps popups instead of showing them. The mutex guards both lists, since a popup may arrive on a
// different thread from the one reading them.
class RecordingPresenter : public Orvo::NativeDialogPresenter {
public:
    void ShowToast(const std::string&) override {}
    void ShowPopup(const Orvo::NativePopup& popup, Answer answer) override {
        std::lock_guard lock(mutex);
        popups.push_back(popup);
        // The callback is stored and not called, so the popup stays open until the test answers
        // it.
        answers.push_back(std::move(answer));
    }
    std::mutex mutex;
    std::vector<Orvo::NativePopup> popups;
    std::vector<Answer> answers;
};

// Places the version as ,[[["1.3.0"]], in the page. The app name and a "1.0" closed by three
// brackets stand before it as decoys: reading 1.0 would put the store behind app version 1.2.0,
// and no update would be found.
Reply StorePage(const std::string& version) {
    return {200,
            R"(<html>AF_initDataCallback({data:[[["Tumblix"]],[[["1.0"]]],[[[")" + version +
                R"("]],[[[30]]]]})</html>)",
            "text/html",
            {},
            0};
}

struct InAppUpdateCheckerTest : Testing::PlatformServicesFixture {
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<InAppUpdateChecker> checker = std::make_shared<InAppUpdateChecker>();
    // Shared with the checker, so tests can change its fields after SetAbTestData and before the
    // check.
    std::shared_ptr<InAppUpdateAbTestData> record = std::make_shared<InAppUpdateAbTestData>();
    std::optional<bool> result;
    std::vector<std::string> opened;

    InAppUpdateCheckerTest() {
        library.SetPresenter(presenter);
        checker->SetAbTestData(record);
        Orvo::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            // The last argument is the address to open; returning true reports a successful
            // launch.
            opened.push_back(argv.back());
            return true;
        });
    }
    std::size_t Popups() {
        std::lock_guard lock(presenter->mutex);
        return presenter->popups.size();
    }
    // Runs the check until it answers or shows a popup.
    void Check() {
        // A forced update shows a popup and gives no result, so waiting for the result alone would
        // time out. Old popups or an old result would end the wait at once, so they must be
        // cleared before a repeated check.
        checker->CheckForUpdates([this](bool value) { result = value; });
        ASSERT_TRUE(Pump([this] { return result.has_value() || Popups() > 0; })) << "the check never ended";
    }
    void Answer(int buttonIndex) {
        Orvo::NativeDialogPresenter::Answer answer;
        {
            // The callback is copied under the lock and called after it is released. Answering a
            // forced update shows the popup again, and ShowPopup would then block on the same
            // non-recursive mutex.
            std::lock_guard lock(presenter->mutex);
            answer = presenter->answers.back();
        }
        answer(buttonIndex);
    }
};

TEST_F(InAppUpdateCheckerTest, VersionsDecideBetweenForcedSoftAndNoUpdate) {
    struct Case {
        const char* name;
        std::string app;
        Reply store;
        std::string forced;
        bool soft;
        // Empty means no soft update was ever shown; the stored date is then deleted for that row.
        std::optional<Orvo::TimeSpan> shownAgo;
        const char* expected; // "forced", "soft" or "none"
    };
    // 6 days 23 hours is 167 hours and falls inside the seven-day pause; 7 days is 168 hours and
    // is allowed again.
    const auto days = [](int d, int h = 0) { return Orvo::TimeSpan(d * 24 + h, 0, 0); };
    // A forced update needs the store to offer the forced version already: with 1.2.5 in the store
    // and 1.3.0 forced, the check falls back to a soft update, or to none when those are off.
    // Versions with fewer parts rank lower, so app 1.3 is behind store 1.3.0. An unreadable app
    // version or page leads to no update, even with a forced version set.
    const std::vector<Case> cases = {
        {"store has the forced version", "1.2.0", StorePage("1.3.0"), "1.3.0", false, {}, "forced"},
        {"store lacks the forced version", "1.2.0", StorePage("1.2.5"), "1.3.0", true, {}, "soft"},
        {"soft updates off", "1.2.0", StorePage("1.2.5"), "1.3.0", false, {}, "none"},
        {"up to date", "1.3.0", StorePage("1.3.0"), "", true, {}, "none"},
        {"soft shown 6 days 23 hours ago", "1.2.0", StorePage("1.3.0"), "", true, days(6, 23), "none"},
        {"soft shown 7 days ago", "1.2.0", StorePage("1.3.0"), "", true, days(7), "soft"},
        {"page without a version",
         "1.2.0",
         Reply{200, "<html></html>", "text/html", {}, 0},
         "",
         true,
         {},
         "none"},
        {"store page error", "1.2.0", Replies::Status(500), "1.3.0", true, {}, "none"},
        {"forced version unreadable", "1.2.0", StorePage("1.3.0"), "soon", false, {}, "none"},
        {"app version unreadable", "dev-build", StorePage("1.3.0"), "1.3.0", true, {}, "none"},
        {"shorter app version is lower", "1.3", StorePage("1.3.0"), "", true, {}, "soft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TargetSettings::Instance().androidSettings.versionName = c.app;
        server.Script(StorePath, {c.store});
        record->ForcedUpdateVersion = c.forced;
        record->IsSoftUpdateEnabled = c.soft;
        // Now is read before the check runs, so in the 7-day row slightly more than 168 hours have
        // passed when the checker compares.
        if (c.shownAgo)
            CustomPrefstore::SetDateTime(InAppUpdateChecker::LastSoftUpdateDateKey,
                                         Orvo::DateTime::Now() - *c.shownAgo);
        else
            CustomPrefstore::DeleteKey(InAppUpdateChecker::LastSoftUpdateDateKey);
        {
            std::lock_guard lock(presenter->mutex);
            presenter->popups.clear();
        }
        result.reset();
        // A new checker for each row, so IsForcedUpdate cannot reflect the row before.
        checker = std::make_shared<InAppUpdateChecker>();
        checker->SetAbTestData(record);
        Check();
        const std::string outcome = Popups() == 0 ? "none" : checker->IsForcedUpdate() ? "forced" : "soft";
        EXPECT_EQ(outcome, c.expected);
        // When there is nothing to show, the check must answer true, or start-up would stay held.
        if (outcome == "none") {
            EXPECT_EQ(result, std::optional<bool>(true));
        }
    }
    const auto seen = server.Requests().back();
    EXPECT_EQ(seen.params.find("id")->second, "com.nxtoolset.games.tumblix");
    EXPECT_EQ(seen.params.find("hl")->second, "en");
}

TEST_F(InAppUpdateCheckerTest, ASoftUpdateIsStoredAndRemindLaterLetsStartUpGoOn) {
    server.Script(StorePath, {StorePage("1.3.0")});
    record->IsSoftUpdateEnabled = true;
    Check();
    ASSERT_EQ(Popups(), 1u);
    const auto popup = presenter->popups.front();
    EXPECT_EQ(popup.title, "Update your app");
    EXPECT_EQ(popup.message, "Please update your app to enjoy latest features!");
    EXPECT_FALSE(popup.isCancelable);
    ASSERT_EQ(popup.buttons.size(), 2u);
    EXPECT_EQ(popup.buttons[0].label, "Update now");
    EXPECT_EQ(popup.buttons[1].label, "Remind later");
    // The answer carries this index and not the button's position in the list: "Remind later" is
    // at position 1 but answers with 2.
    EXPECT_EQ(popup.buttons[1].index, 2);
    // The date is stored when the popup is shown, before any answer, so the pause begins even if
    // the user never picks a button.
    EXPECT_TRUE(CustomPrefstore::HasKey(InAppUpdateChecker::LastSoftUpdateDateKey));

    Answer(2);
    ASSERT_TRUE(Pump([this] { return result.has_value(); }));
    EXPECT_TRUE(*result);
}

TEST_F(InAppUpdateCheckerTest, AForcedUpdateOpensOnlyAnHttpsStorePageAndNeverLetsStartUpGoOn) {
    server.Script(StorePath, {StorePage("1.3.0")});
    record->ForcedUpdateVersion = "1.3.0";
    Check();
    ASSERT_EQ(Popups(), 1u);
    ASSERT_EQ(presenter->popups[0].buttons.size(), 1u);
    EXPECT_EQ(presenter->popups[0].buttons[0].label, "Update now");

    // The loopback page is plain http: it is read, never handed to the opener.
    Answer(0);
    // Answering a forced update brings the popup back, hence the count of two after one answer.
    ASSERT_TRUE(Pump([this] { return Popups() == 2; }));
    EXPECT_TRUE(opened.empty());

    // Changed while the popup is open: the address is read when the button is answered, not when
    // the check ran.
    InAppUpdateSettings::Instance().StorePageUrl = "https://store.example.com/store/apps/details";
    Answer(0);
    ASSERT_TRUE(Pump([this] { return Popups() == 3; }));
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://store.example.com/store/apps/details?id=com.nxtoolset.games.tumblix"}));
    // No answer reaches the caller even after the store page was opened, which is what holds
    // start-up.
    EXPECT_FALSE(result.has_value());
}

TEST_F(InAppUpdateCheckerTest, OfflineAsksNobodyAndGoesOn) {
    Orvo::NetworkAvailability::Set(Orvo::NetworkReachability::NotReachable);
    checker->CheckForUpdates([this](bool value) { result = value; });
    // Checked without pumping, so the offline answer has to come from within CheckForUpdates.
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(server.Count(StorePath), 0);
    // The version counts only inside its surroundings: a comma and three opening brackets before
    // it, two closing brackets and a comma after it. The same text with two opening brackets gives
    // no value.
    EXPECT_EQ(InAppUpdateChecker::GetVersion(R"(x,[[["2.10.4"]],y)"), std::optional<std::string>("2.10.4"));
    EXPECT_EQ(InAppUpdateChecker::GetVersion(R"([["2.10.4"]])"), std::nullopt);
    EXPECT_EQ(InAppUpdateChecker::GetVersion(""), std::nullopt);
}

} // namespace
} // namespace Modules::General
