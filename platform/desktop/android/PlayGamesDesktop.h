#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvo {

class JavaRuntime;

// The native library's Play Games classes ("com.nxtoolset.NxSocialGPGS") as simulated classes: sign-in that
// a test can make fail, permissions that are granted or refused, unlocked achievements and submitted scores
// kept for inspection, and a cloud save held in memory per data folder, so a second object over the same
// folder (a restarted game) finds what the first saved. Answers reach their proxies on the Java thread.
// Thread-safe.
class PlayGamesDesktop {
public:
    static constexpr const char* LocalUserClass = "com.nxtoolset.NxSocialGPGS.NxLocalUserGPGS";
    static constexpr const char* SocialClass = "com.nxtoolset.NxSocialGPGS.NxSocialGPGS";
    static constexpr const char* SavedGamesClass = "com.nxtoolset.NxSocialGPGS.NxSavedGamesGPGS";

    PlayGamesDesktop(JavaRuntime& runtime, std::string dataFolder);
    ~PlayGamesDesktop();
    PlayGamesDesktop(const PlayGamesDesktop&) = delete;
    PlayGamesDesktop& operator=(const PlayGamesDesktop&) = delete;

    // Sign-in succeeds unless told otherwise; the player is signed out until it does.
    void SetSignInFails(bool fails);
    bool IsSignedIn() const;
    // Permissions by the framework's int values; none is granted at first. Requests grant unless refused.
    void SetPermissionGranted(int permission, bool granted);
    void SetRequestsRefused(bool refused);
    // The next saves fail (the cloud keeps its copy) until told otherwise.
    void SetSavesFail(bool fails);
    // The cloud copy of this folder; empty when nothing was saved.
    std::string CloudSave() const;
    std::vector<std::string> UnlockedAchievements() const;
    // What the achievement list and the score loads answer (JSON text; empty by default). Scores are
    // answered by leaderboard type (0 the player's own score, 1 centred, 2 top).
    void SetAchievementsJson(std::string json);
    void SetScoresJson(int leaderboardType, std::string json);
    std::vector<std::string> SubmittedScores() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

} // namespace Orvo
