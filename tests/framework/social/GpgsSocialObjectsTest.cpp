#include "framework/social/GooglePlayGameServices.h"

#include "platform/desktop/android/PlayGamesDesktop.h"
#include "tests/framework/platform/PlatformFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace Modules::General::GooglePlayGameServices {
namespace {

// The records cover the cases the conversion tells apart: state 0 is completed, state 1 has 3 of
// 10 steps done, and state 2 is hidden with no steps at all.
constexpr const char* Achievements = R"([
  {"id":"a1","name":"First shot","description":"Fire once","xpValue":50,"state":0,"type":0,
   "lastUpdatedTimestamp":86400000,"currentSteps":0,"totalSteps":0,"revealedImageUri":"","unlockedImageUri":""},
  {"id":"a2","name":"Ten levels","description":"Win ten","xpValue":100,"state":1,"type":1,
   "lastUpdatedTimestamp":0,"currentSteps":3,"totalSteps":10,"revealedImageUri":"","unlockedImageUri":""},
  {"id":"a3","name":"Secret","description":"?","xpValue":5,"state":2,"type":1,
   "lastUpdatedTimestamp":0,"currentSteps":0,"totalSteps":0,"revealedImageUri":"","unlockedImageUri":""}])";

struct GpgsSocialTest : Testing::PlatformFixture {
    Orvo::PlayGamesDesktop playGames{java, "gpgs-social"};
    std::shared_ptr<SocialGpgs> social =
        std::make_shared<SocialGpgs>(std::make_shared<LocalUserGpgs>(), nullptr);
};

TEST_F(GpgsSocialTest, AchievementsComeFromTheirRecords) {
    playGames.SetAchievementsJson(Achievements);
    AchievementList received;
    social->LoadAchievements([&](const AchievementList& list) { received = list; });
    Drain();
    ASSERT_TRUE(received.has_value());
    ASSERT_EQ(received->size(), 3u);
    // This refers into received, so the uses of first have to come before received is reassigned
    // further down.
    const auto& first = *(*received)[0];
    EXPECT_EQ(first.title, "First shot");
    EXPECT_EQ(first.points, 50);
    EXPECT_TRUE(first.completed());
    EXPECT_DOUBLE_EQ(first.percentCompleted, 100);
    // 86400000 ms is exactly one day after the epoch, hence 2 January 1970 in UTC.
    EXPECT_EQ(first.lastReportedDate, Orvo::DateTime(1970, 1, 2, Orvo::DateTimeKind::Utc));
    // 3 of 10 steps gives 30; the next record has 0 of 0 steps and must give 0, not the result of
    // a division by zero.
    EXPECT_DOUBLE_EQ((*received)[1]->percentCompleted, 30);
    EXPECT_DOUBLE_EQ((*received)[2]->percentCompleted, 0);
    EXPECT_TRUE((*received)[2]->hidden());
    EXPECT_THROW((*received)[1]->ReportProgress(nullptr), NotImplementedException);

    std::optional<bool> unlocked;
    // The achievement refers back to its service weakly, so it has to be locked, and social must
    // still be alive here.
    first.socialGpgs.lock()->ReportProgress(first.id, first.percentCompleted,
                                            [&](bool ok) { unlocked = ok; });
    Drain();
    EXPECT_EQ(unlocked, std::optional<bool>(true));

    for (const char* nothing : {"", "null", "[]"}) {
        playGames.SetAchievementsJson(nothing);
        // An engaged, empty list is put in first, so a callback that never ran would leave a value
        // behind and fail the check. Passing means the callback delivered no list.
        received = std::vector<std::shared_ptr<AchievementGpgs>>{};
        social->LoadAchievementDescriptions([&](const AchievementList& list) { received = list; });
        Drain();
        EXPECT_FALSE(received.has_value()) << nothing;
    }

    AchievementGpgs orphan;
    std::optional<bool> answer;
    // With no service attached there is nothing to wait for, so false arrives inside the call.
    orphan.ReportProgress([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(false));
}

TEST_F(GpgsSocialTest, ATopBoardLoadsItsListThenThePlayersOwnScoreAndAnswersOnce) {
    playGames.SetScoresJson(
        2, R"([{"score":900,"timestampMillis":0,"displayScore":"900","playerId":"p9","rank":1},
                                   {"score":500,"timestampMillis":0,"displayScore":"500","playerId":"me","rank":2}])");
    // The player's own score is a single object, while the board's list is an array. Its 1000 ms
    // become one second past the epoch below.
    playGames.SetScoresJson(
        0, R"({"score":500,"timestampMillis":1000,"displayScore":"500","playerId":"me","rank":2})");
    social->SetLeaderboardConfiguration({LeaderboardType::Top, 5, 10});
    auto board = social->CreateLeaderboard();
    board->id = "stars";
    EXPECT_EQ(board->timeScope, 5);
    std::vector<bool> answers;
    board->LoadScores([&](bool ok) { answers.push_back(ok); });
    Drain();
    // Collecting the answers in a vector also catches a second callback, which a plain bool would
    // hide.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(board->loading());
    ASSERT_EQ(board->scores.size(), 2u);
    EXPECT_EQ(board->scores[0]->userID, "p9");
    EXPECT_EQ(board->scores[1]->leaderboardID, "stars");
    ASSERT_NE(board->localUserScore, nullptr);
    EXPECT_EQ(board->localUserScore->date, Orvo::DateTime(1970, 1, 1, 0, 0, 1, Orvo::DateTimeKind::Utc));

    // One LoadScores makes two platform calls in order: first the list, then the player's own
    // score.
    const auto loads = StaticCalls(SocialGpgs::LoadScoresMethodName);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].args.at(2).AsInt(), 2); // a time scope of 5 goes as all time
    EXPECT_EQ(loads[0].args.at(3).AsInt(), -1);
    EXPECT_EQ(loads[1].args.at(1).AsInt(), 0);

    // Without the player's own score the board answers false, once.
    playGames.SetScoresJson(0, "");
    // The list stored under 2 is still in place, so the false below comes from the missing own
    // score alone.
    answers.clear();
    board->LoadScores([&](bool ok) { answers.push_back(ok); });
    Drain();
    EXPECT_EQ(answers, (std::vector<bool>{false}));

    ScoreGpgs orphan;
    std::optional<bool> answer;
    orphan.ReportScore([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, std::optional<bool>(false));
}

} // namespace
} // namespace Modules::General::GooglePlayGameServices
