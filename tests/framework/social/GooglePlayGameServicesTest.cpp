#include "framework/social/GooglePlayGameServices.h"

#include "platform/desktop/android/PlayGamesDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace Modules::General::GooglePlayGameServices {
namespace {

struct SettingsWithClient : IGpgsSettings {
    bool IsGpgsEnabled() const override { return true; }
    const std::string& AppId() const override { return empty; }
    const std::string& WebClientId() const override { return client; }
    std::string empty;
    std::string client = "web-client";
};

struct GpgsTest : Testing::PlatformFixture {
    std::string folder = "gpgs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::unique_ptr<Orvo::PlayGamesDesktop> playGames =
        std::make_unique<Orvo::PlayGamesDesktop>(java, folder);
    std::shared_ptr<LocalUserGpgs> user = std::make_shared<LocalUserGpgs>();
    std::shared_ptr<SocialGpgs> social = std::make_shared<SocialGpgs>(user, nullptr);

    GpgsTest() { java.ClearJournal(); }

    // A signed-in player who granted both cloud-save permissions, with saves ready.
    std::shared_ptr<SavedGamesGpgs> ReadySaves() {
        playGames->SetPermissionGranted(static_cast<int>(GooglePermission::DriveAppFolder), true);
        playGames->SetPermissionGranted(static_cast<int>(GooglePermission::GamesLite), true);
        auto saves = std::make_shared<SavedGamesGpgs>(social);
        saves->Initialize();
        Drain();
        saves->Initialize(); // signed in by now: the callbacks are registered
        Drain();
        EXPECT_TRUE(saves->IsAuthenticated());
        return saves;
    }
};

TEST_F(GpgsTest, SignInFillsTheProfileAndAFailedOneLeavesIt) {
    playGames->SetSignInFails(true);
    std::optional<bool> answer;
    user->Authenticate([&](bool ok) { answer = ok; });
    Drain();
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(user->userName(), "");
    EXPECT_FALSE(user->authenticated());

    playGames->SetSignInFails(false);
    user->Authenticate([&](bool ok) { answer = ok; });
    Drain();
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_EQ(user->userName(), "Tumbler");
    EXPECT_EQ(user->id(), "g-0001");
    EXPECT_TRUE(user->authenticated());
    social->SignOut();
    EXPECT_FALSE(user->authenticated()); // asked anew, not cached
}

TEST_F(GpgsTest, OtherStoresGetDummiesThatTouchNoJavaClass) {
    GpgsManager::SetGooglePlayBuild(false);
    std::optional<bool> answer;
    GpgsManager::LocalUserGpgs().Authenticate([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(GpgsManager::SavedGamesGpgs().GetInt("coins", 5), 0);
    EXPECT_FALSE(GpgsManager::IsGpgsAvailable());
    EXPECT_TRUE(java.Journal().empty());

    GpgsManager::SetGooglePlayBuild(true);
    EXPECT_NE(dynamic_cast<SocialGpgs*>(&GpgsManager::SocialGpgs()), nullptr);
    EXPECT_FALSE(GpgsManager::SocialGpgs().IsRequestedAuthCode()); // no settings asset: no web client id
}

TEST_F(GpgsTest, OnlyCompleteAchievementsAreSentAndTheAuthCodeNeedsAClient) {
    std::vector<bool> answers;
    social->ReportProgress("first-shot", 99.9, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(StaticCalls(SocialGpgs::UnlockAchievementMethodName).empty());
    social->ReportProgress("first-shot", 100, [&](bool ok) { answers.push_back(ok); });
    social->ReportScore(1234, "stars", [&](bool ok) { answers.push_back(ok); });
    Drain();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(playGames->UnlockedAchievements(), (std::vector<std::string>{"first-shot"}));
    EXPECT_EQ(playGames->SubmittedScores(), (std::vector<std::string>{"stars=1234"}));

    EXPECT_EQ(social->GetServerAuthCode(), "");
    EXPECT_TRUE(StaticCalls(SocialGpgs::GetServerAuthCodeMethodName).empty());
    SettingsWithClient settings;
    SocialGpgs withClient(user, &settings);
    EXPECT_EQ(withClient.GetServerAuthCode(), "desktop-auth-code");

    EXPECT_FALSE(social->HasPermission(GooglePermission::GamesLite));
    playGames->SetRequestsRefused(true);
    social->RequestPermission(GooglePermission::GamesLite, [&](bool ok) { answers.push_back(ok); });
    Drain();
    EXPECT_FALSE(answers.back());
    playGames->SetRequestsRefused(false);
    social->RequestPermission(GooglePermission::GamesLite, [&](bool ok) { answers.push_back(ok); });
    Drain();
    EXPECT_TRUE(answers.back());
    EXPECT_TRUE(social->HasPermission(GooglePermission::GamesLite));
}

TEST_F(GpgsTest, ProgressRoundTripsThroughTheCloudWithItsTypes) {
    const Orvo::DateTime played(2026, 12, 30, 10, 15, 30, 250, Orvo::DateTimeKind::Utc);
    auto saves = ReadySaves();
    saves->SetInt("coins", 120);
    saves->SetDateTime("played", played);
    saves->SetString("note", "2026-12-30T10:15:30.0000000Z");
    saves->SetString("name", "tumbler");
    saves->SetBool("music", true);
    saves->SetDouble("best", 12.5, true);
    Drain();
    ASSERT_FALSE(playGames->CloudSave().empty());

    // A restarted game over the same data folder.
    saves.reset();
    playGames = std::make_unique<Orvo::PlayGamesDesktop>(java, folder);
    auto again = ReadySaves();
    std::vector<std::pair<bool, bool>> loads; // (event value, IsLoaded while it ran)
    again->OnProgressLoad.Add([&](bool ok) { loads.emplace_back(ok, again->IsLoaded()); });
    again->LoadGameProgress();
    Drain();
    ASSERT_EQ(loads, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_TRUE(again->IsLoaded());
    EXPECT_EQ(again->GetInt("coins"), 120);
    EXPECT_EQ(again->GetDateTime("played"), played);
    EXPECT_EQ(again->GetString("note"), std::optional<std::string>("2026-12-30T10:15:30.0000000Z"));
    EXPECT_EQ(again->GetBool("name", true), true); // a text is no bool: the default
    EXPECT_TRUE(again->GetBool("music"));
    EXPECT_DOUBLE_EQ(again->GetDouble("best"), 12.5);
    EXPECT_EQ(again->GetString("coins"), std::optional<std::string>("120"));
    EXPECT_EQ(again->GetInt("missing", 7), 7);
}

TEST_F(GpgsTest, AFailedSaveReloadsWithoutWipingTheProgressInMemory) {
    // Before initialization a value is kept locally and nothing is sent.
    auto early = std::make_shared<SavedGamesGpgs>(social);
    early->SetInt("coins", 3, true);
    EXPECT_TRUE(StaticCalls(SavedGamesGpgs::SaveGameProgressMethodName).empty());
    EXPECT_EQ(early->GetInt("coins"), 3);

    auto saves = ReadySaves();
    std::vector<bool> saved, loaded;
    saves->OnProgressSaved.Add([&](bool ok) { saved.push_back(ok); });
    saves->OnProgressLoad.Add([&](bool ok) { loaded.push_back(ok); });
    playGames->SetSavesFail(true);
    saves->SetInt("coins", 50, true);
    Drain();
    EXPECT_EQ(saved, (std::vector<bool>{false}));
    EXPECT_EQ(loaded, (std::vector<bool>{false})); // the reload found no cloud copy
    EXPECT_EQ(saves->GetInt("coins"), 50);

    // With a cloud copy, a failed save brings the memory back to it.
    playGames->SetSavesFail(false);
    saves->Save();
    Drain();
    saves->SetInt("coins", 75);
    playGames->SetSavesFail(true);
    saves->Save();
    Drain();
    EXPECT_EQ(saves->GetInt("coins"), 50);
    EXPECT_EQ(loaded.back(), true);
}

} // namespace
} // namespace Modules::General::GooglePlayGameServices
