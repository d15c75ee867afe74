/*
 * Turns Google Play Games replies from the Java side into shared achievement, score and
 * leaderboard objects. Requests go out through CallSocial, and the loaders get their answer back
 * as JSON text through a TextProxy, parse it and pass on an optional list, where an empty optional
 * means nothing usable arrived. The created objects point back at the platform weakly, so they
 * don't keep it alive. Once it is gone, their reports and loads log an error and answer false.
 */
#include "framework/core/Debug/CustomDebug.h"
#include "framework/platform/Bridge/NxAndroidJavaCallback.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"
#include "framework/social/GooglePlayGameServices.h"

#include <mutex>

namespace Modules::General::GooglePlayGameServices {

namespace {

// Empty tag type, used only to give NxAndroidJavaSingletone a separate instantiation for this Java
// class.
struct NxSocialGPGS {};

// The class name has to be registered before the first CallStatic. call_once does this on first
// use and makes concurrent first callers wait until it is done.
void CallSocial(std::string_view method, const Orvo::JavaArgs& args) {
    static std::once_flag once;
    std::call_once(once, [] {
        NxAndroidJavaSingletone<NxSocialGPGS>::RegisterClassName("NxSocialGPGS", std::string("NxSocialGPGS"));
    });
    NxAndroidJavaSingletone<NxSocialGPGS>::CallStatic(method, args);
}

// The callback is invoked without a null check, and an empty std::function would throw
// std::bad_function_call, so callers must pass a real one. Both loaders below pass a lambda.
NxAndroidJavaCallback::JavaBridgeProxyCallback TextProxy(std::function<void(const std::string&)> callback) {
    return NxAndroidJavaCallback::ProxyCallback<std::string>(
        [callback = std::move(callback)](std::string text) { callback(text); }, -1.0f);
}

// Lets callers of the report and load methods pass an empty callback when they don't need the
// outcome.
void Answer(const std::function<void(bool)>& callback, bool value) {
    if (callback)
        callback(value);
}

} // namespace

AchievementGpgs::AchievementGpgs(const NativeAchievement& record, std::weak_ptr<ISocialGpgs> platform)
    : state(record.state), type(record.type), currentSteps(record.currentSteps),
      totalSteps(record.totalSteps), socialGpgs(std::move(platform)), id(record.id), title(record.name),
      lastReportedDate(record.LastReportedDate()), achievedDescription(record.description),
      unachievedDescription(record.description), points(static_cast<int>(record.xpValue)) {
    // Incremental progress comes from the steps: 3 of 12 gives 25. The totalSteps test avoids a
    // division by zero, and the cast avoids integer division, which would give 0 for any
    // unfinished count. Other types are either 0 or 100.
    if (type == AchievementType::Incremental)
        percentCompleted = totalSteps <= 0 ? 0 : static_cast<double>(currentSteps) / totalSteps * 100.0;
    else
        percentCompleted = state == AchievementState::Unlocked ? 100 : 0;
}

// Works only for achievements that are not incremental; an incremental one throws before the
// platform or the callback is touched.
void AchievementGpgs::ReportProgress(std::function<void(bool)> callback) {
    if (IsIncremental())
        throw NotImplementedException("The method or operation is not implemented.");
    if (auto platform = socialGpgs.lock()) {
        // The callback is moved only on this returning path, so the failure path below still holds
        // a valid one to answer with.
        platform->ReportProgress(id, percentCompleted, std::move(callback));
        return;
    }
    CustomDebug::LogError(std::string("Can't report progress for achievement!"));
    Answer(callback, false);
}

void ScoreGpgs::ReportScore(std::function<void(bool)> callback) {
    if (auto platform = socialGpgs.lock()) {
        platform->ReportScore(value, leaderboardID, std::move(callback));
        return;
    }
    CustomDebug::LogError(std::string("Can't report score!!!"));
    Answer(callback, false);
}

// Loads the board's scores and, unless the board is already limited to the current player, follows
// with a second request for the player's own score. The callback fires after the last request, so
// true means both succeeded.
void LeaderboardGpgs::LoadScores(std::function<void(bool)> callback) {
    auto platform = socialGpgs.lock();
    if (!platform) {
        CustomDebug::LogError(std::string("Error: can't load scores!"));
        Answer(callback, false);
        return;
    }
    isLoading = true;
    // The reply may arrive after the board is destroyed. A weak pointer avoids prolonging its
    // life, and a late reply is then dropped without calling the callback.
    std::weak_ptr<LeaderboardGpgs> weak = weak_from_this();
    platform->LoadScores(id, leaderboardType, timeScope, -1, [weak, callback](const ScoreList& received) {
        auto self = weak.lock();
        if (!self)
            return;
        if (!received || received->empty()) {
            self->isLoading = false;
            Answer(callback, false);
            return;
        }
        // Stored before the second request, so these scores stay in place even if the player's own
        // score can't be loaded and the callback gets false.
        self->scores = *received;
        // The reply already is the player's own entry, so no second request is needed.
        if (self->leaderboardType == LeaderboardType::CurrentPlayer) {
            self->isLoading = false;
            Answer(callback, true);
            return;
        }
        self->LoadLocalUserScore(callback);
    });
}

void LeaderboardGpgs::LoadLocalUserScore(std::function<void(bool)> callback) {
    auto platform = socialGpgs.lock();
    if (!platform) {
        CustomDebug::LogError(std::string("Error: can't load local user scores!"));
        Answer(callback, false);
        return;
    }
    isLoading = true;
    std::weak_ptr<LeaderboardGpgs> weak = weak_from_this();
    platform->LoadScores(id, LeaderboardType::CurrentPlayer, timeScope, -1,
                         [weak, callback](const ScoreList& received) {
                             auto self = weak.lock();
                             if (!self)
                                 return;
                             self->isLoading = false;
                             if (received && !received->empty()) {
                                 // A current-player request yields at most one record, so the
                                 // front element is the whole answer.
                                 self->localUserScore = received->front();
                                 Answer(callback, true);
                             } else {
                                 Answer(callback, false);
                             }
                         });
}

// weak_from_this gives an empty pointer unless this object is owned by a shared_ptr. An
// achievement made without such an owner could never report.
std::shared_ptr<AchievementGpgs> SocialGpgs::CreateAchievement() {
    auto achievement = std::make_shared<AchievementGpgs>();
    achievement->socialGpgs = weak_from_this();
    return achievement;
}

// The type and time scope are copied from the configuration now, so later changes to it don't
// reach boards already created.
std::shared_ptr<LeaderboardGpgs> SocialGpgs::CreateLeaderboard() {
    auto board = std::make_shared<LeaderboardGpgs>();
    board->socialGpgs = weak_from_this();
    board->leaderboardType = leaderboardConfiguration.leaderboardType;
    board->timeScope = leaderboardConfiguration.timeScope;
    return board;
}

void SocialGpgs::LoadAchievements(std::function<void(const AchievementList&)> callback) {
    if (!callback)
        return;
    std::weak_ptr<ISocialGpgs> platform = weak_from_this();
    CallSocial(LoadAchievementsMethodName, {TextProxy([platform, callback](const std::string& json) {
                   AchievementList result;
                   try {
                       const auto parsed = json.empty() ? Orvo::Json() : Orvo::ParseJson(json);
                       // An empty array is treated like a missing one: the callback gets an empty
                       // optional, not an empty list.
                       if (parsed.is_array() && !parsed.empty()) {
                           result.emplace();
                           for (const auto& item : parsed)
                               result->push_back(std::make_shared<AchievementGpgs>(
                                   Orvo::FromJson<NativeAchievement>(item), platform));
                       }
                   } catch (const std::exception& error) {
                       CustomDebug::LogError("[GPGS] achievements unreadable: " + std::string(error.what()));
                       // One unreadable item discards the whole list, so callers never see a
                       // partial result.
                       result.reset();
                   }
                   // Called outside the try block, so an exception thrown by the callback isn't
                   // logged as unreadable data.
                   callback(result);
               })});
}

void SocialGpgs::LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, int timeScope,
                            int rowCount, std::function<void(const ScoreList&)> callback) {
    if (!callback)
        return;
    // Only 0 and 1 pass through unchanged; every other scope, such as 5 or -1, is sent as 2.
    const int timeSpan = timeScope == 0 || timeScope == 1 ? timeScope : 2;
    std::weak_ptr<ISocialGpgs> platform = weak_from_this();
    auto handle = [platform, leaderboardID, leaderboardType, callback](const std::string& json) {
        if (json.empty()) {
            callback(std::nullopt);
            return;
        }
        ScoreList result;
        try {
            const auto parsed = Orvo::ParseJson(json);
            std::vector<NativeScore> records;
            // For the current player the JSON is a single record, for other types an array of
            // them. A JSON null here leaves records empty, which gives an empty list instead of an
            // empty optional.
            if (leaderboardType == LeaderboardType::CurrentPlayer) {
                if (!parsed.is_null())
                    records.push_back(Orvo::FromJson<NativeScore>(parsed));
            } else if (parsed.is_array()) {
                for (const auto& item : parsed)
                    records.push_back(Orvo::FromJson<NativeScore>(item));
            }
            result.emplace();
            for (const auto& record : records) {
                auto score = std::make_shared<ScoreGpgs>();
                score->socialGpgs = platform;
                score->leaderboardID = leaderboardID;
                score->value = record.score;
                score->date = record.Date();
                score->formattedValue = record.displayScore;
                score->userID = record.playerId;
                score->rank = static_cast<int>(record.rank);
                result->push_back(std::move(score));
            }
        } catch (const std::exception& error) {
            CustomDebug::LogError("[GPGS] scores unreadable: " + std::string(error.what()));
            result.reset();
        }
        callback(result);
    };
    CallSocial(LoadScoresMethodName, {leaderboardID, static_cast<int32_t>(leaderboardType), int32_t{timeSpan},
                                      int32_t{rowCount}, TextProxy(std::move(handle))});
}

void SocialGpgs::LoadScores(const std::string& leaderboardID,
                            std::function<void(const ScoreList&)> callback) {
    LoadScores(leaderboardID, leaderboardConfiguration.leaderboardType, leaderboardConfiguration.timeScope,
               leaderboardConfiguration.rowCount, std::move(callback));
}

} // namespace Modules::General::GooglePlayGameServices
