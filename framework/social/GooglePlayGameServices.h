/*
 * Gives the game one way to reach Google Play Games on any store: each service is an interface
 * with a real class that calls Java and a dummy that does nothing. Callers go through GpgsManager,
 * which makes one matching set and hands out references to the interfaces. Real answers arrive on
 * the Java thread, while dummies answer on the caller's thread before the call returns, so a
 * callback must cope with both. Saved games need Initialize and a signed-in player before their
 * requests reach Java; until then changes stay in memory.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Delegate.h"
#include "engine/json/Json.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Singletons/AssetSingleton.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Modules::General::Abstraction::GooglePlayGameServices {

// The numbers are sent to Java as 32-bit integers by HasPermission and RequestPermission, so
// reordering the names would ask for a different permission.
enum class GooglePermission { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
// AchievementGpgs derives completed() from Unlocked and hidden() from Hidden; a Revealed
// achievement is neither.
enum class AchievementState { Unlocked = 0, Revealed = 1, Hidden = 2 };
enum class AchievementType { Standart = 0, Incremental = 1 };
enum class LeaderboardType { CurrentPlayer = 0, Centered = 1, Top = 2 };
// The same scale as the plain int timeScope used by the leaderboard types and LoadScores.
enum class LeaderboardTimeSpan { Daily = 0, Weekly = 1, AllTime = 2 };

// A request for part of a leaderboard: whose scores, over what time and how many rows. SocialGpgs
// holds one, which callers can read or replace.
struct LeaderboardConfiguration {
    LeaderboardType leaderboardType = LeaderboardType::CurrentPlayer;
    // 0 today, 1 this week, 2 all time.
    int timeScope = 0;
    int rowCount = 0;
};

// An achievement as a plain JSON record. AchievementGpgs is the object built from it that game
// code works with, and it can report progress.
struct NativeAchievement {
    std::string id;
    std::string name;
    std::string description;
    int64_t xpValue = 0;
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    // Milliseconds since the Unix epoch: 86400000 is exactly one day after it. LastReportedDate
    // makes the conversion.
    int64_t lastUpdatedTimestamp = 0;
    // Steps have a meaning for the Incremental type; a Standart achievement is either unlocked or
    // not.
    int32_t currentSteps = 0;
    int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;
    // The fields that take part in JSON conversion. A field added to the struct has to be added
    // here as well, or it keeps its default after reading.
    ORVO_JSON_FIELDS(NativeAchievement, id, name, description, xpValue, state, type, lastUpdatedTimestamp,
                     currentSteps, totalSteps, revealedImageUri, unlockedImageUri)

    Orvo::DateTime LastReportedDate() const {
        return Orvo::DateTime::FromUnixTimeMilliseconds(lastUpdatedTimestamp);
    }
};

// One leaderboard entry as a JSON record. The raw score is a number, displayScore is the text to
// show, and timestampMillis uses the same epoch and unit as the achievements.
struct NativeScore {
    int64_t score = 0;
    int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    int64_t rank = 0;
    ORVO_JSON_FIELDS(NativeScore, score, timestampMillis, displayScore, playerId, rank)

    Orvo::DateTime Date() const { return Orvo::DateTime::FromUnixTimeMilliseconds(timestampMillis); }
};

// The player's record from Java, parsed by LocalUserGpgs::Authenticate. Of these fields it keeps
// displayName and id; the name field is not what userName returns.
struct NativeUserProfile {
    std::string id;
    std::string name;
    std::string displayName;
    std::string title;
    std::string iconImageUri;
    std::string hiResImageUri;
    ORVO_JSON_FIELDS(NativeUserProfile, id, name, displayName, title, iconImageUri, hiResImageUri)
};

} // namespace Modules::General::Abstraction::GooglePlayGameServices

namespace Modules::General::GooglePlayGameServices {

using Abstraction::GooglePlayGameServices::AchievementState;
using Abstraction::GooglePlayGameServices::AchievementType;
using Abstraction::GooglePlayGameServices::GooglePermission;
using Abstraction::GooglePlayGameServices::LeaderboardConfiguration;
using Abstraction::GooglePlayGameServices::LeaderboardType;
using Abstraction::GooglePlayGameServices::NativeAchievement;
using Abstraction::GooglePlayGameServices::NativeScore;
using Abstraction::GooglePlayGameServices::NativeUserProfile;

// Lets SocialGpgs read its settings without depending on the asset class. The texts are returned
// by reference and stay owned by the implementing object, so a caller that outlives it must copy
// them, as SocialGpgs does.
class IGpgsSettings {
public:
    virtual ~IGpgsSettings() = default;
    virtual bool IsGpgsEnabled() const = 0;
    virtual const std::string& AppId() const = 0;
    virtual const std::string& WebClientId() const = 0;
};

// The settings asset, reached through the singleton base. The field isGpgsEnabled is the bare
// switch, while the method IsGpgsEnabled also requires a Google Play target, so the two can
// differ: with the switch on, another store gives true for the field and false for the method.
struct NxGPGSSettings : AssetSingleton<NxGPGSSettings>, IGpgsSettings {
    bool isGpgsEnabled = false;
    std::string appId;
    std::string webClientId;
    ORVO_JSON_FIELDS(NxGPGSSettings, isGpgsEnabled, appId, webClientId)

    bool IsGpgsEnabled() const override;
    const std::string& AppId() const override { return appId; }
    const std::string& WebClientId() const override { return webClientId; }
};

enum class UserState { Online = 0, OnlineAndAway = 1, OnlineAndBusy = 2, Offline = 3, Playing = 4 };

// A player's name and id, with the display name taken as the name. The readers are virtual because
// LocalUserGpgs must lock around the same fields, which it rewrites after each sign-in.
class UserProfileGpgs {
public:
    UserProfileGpgs() = default;
    explicit UserProfileGpgs(const NativeUserProfile& profile)
        : name(profile.displayName), identifier(profile.id) {}
    virtual ~UserProfileGpgs() = default;
    virtual std::string userName() const { return name; }
    virtual std::string id() const { return identifier; }
    virtual bool isFriend() const { return false; }
    virtual UserState state() const { return UserState::Online; }

protected:
    std::string name;
    std::string identifier;
};

// The player on this device. Authenticate reports its result through the callback and returns
// nothing, so a caller must not expect authenticated() to be true right after the call.
class ILocalUserGpgs {
public:
    virtual ~ILocalUserGpgs() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual void Authenticate(std::function<void(bool)> callback) = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

// The signed-in player; sign-in answers come on the Java thread, where the callback runs.
class LocalUserGpgs final : public UserProfileGpgs, public ILocalUserGpgs {
public:
    // These texts select static Java methods at run time. The compiler cannot check them, so a
    // rename has to be made on the Java side too.
    static constexpr const char* AuthenticateMethodName = "NxLocalUserGPGSAuthenticate";
    static constexpr const char* IsAuthenticatedMethodName = "NxLocalUserGPGSIsAuthenticated";
    static constexpr const char* IsUnderAgeMethodName = "NxLocalUserGPGSIsUnderage";
    static constexpr const char* GetCurrentPlayerJsonMethodName = "NxLocalUserGPGSGetCurrentPlayerJSON";

    std::string userName() const override;
    std::string id() const override;
    // Asks Java at every read.
    bool authenticated() const override;
    bool underage() const override;
    void Authenticate(std::function<void(bool)> callback) override;

private:
    mutable std::mutex mutex; // the profile is written on the Java thread
};

// The player on other stores: not signed in, with an empty name and id. A sign-in attempt is
// answered with false before Authenticate returns, so code waiting for an answer still gets one.
class LocalUserGpgsDummy final : public ILocalUserGpgs {
public:
    std::string userName() const override { return {}; }
    std::string id() const override { return {}; }
    void Authenticate(std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    bool authenticated() const override { return false; }
    bool underage() const override { return false; }
    UserState state() const { return UserState::Offline; }
};

// Declared ahead because the list types below hold shared pointers to them, and a shared_ptr may
// point to a type that is still incomplete.
class AchievementGpgs;
class LeaderboardGpgs;
class ScoreGpgs;
using AchievementList = std::optional<std::vector<std::shared_ptr<AchievementGpgs>>>;
using ScoreList = std::optional<std::vector<std::shared_ptr<ScoreGpgs>>>;

// Sign-in state, permissions, achievements and leaderboards behind one interface. The two load
// methods have bodies here that answer at once with no list; SocialGpgsDummy inherits them, and
// SocialGpgs overrides them.
class ISocialGpgs {
public:
    virtual ~ISocialGpgs() = default;
    // Each answer arrives on the Java thread; none means the native side gave nothing.
    virtual void LoadAchievements(std::function<void(const AchievementList&)> callback) {
        if (callback)
            callback(std::nullopt);
    }
    // The list in the answer is optional: no value means there was no result, which differs from
    // an empty vector, a result with no scores in it.
    virtual void LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, int timeScope,
                            int rowCount, std::function<void(const ScoreList&)> callback) {
        (void)leaderboardID, (void)leaderboardType, (void)timeScope, (void)rowCount;
        if (callback)
            callback(std::nullopt);
    }
    virtual ILocalUserGpgs& localUser() = 0;
    virtual bool IsRequestedAuthCode() const = 0;
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual std::string GetServerAuthCode() = 0;
    virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool)> callback) = 0;
    virtual void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

// Sign-out, the server auth code, permissions, achievement unlocks, scores and the native screens. Answers
// come on the Java thread, where the callbacks run.
class SocialGpgs final : public ISocialGpgs, public std::enable_shared_from_this<SocialGpgs> {
public:
    // Passed as text to the Java class named by the NxSocialGPGS marker, so both sides must spell
    // them alike.
    static constexpr const char* InitMethodName = "NxSocialGPGSInit";
    static constexpr const char* UnlockAchievementMethodName = "NxSocialGPGSUnlockAchievement";
    static constexpr const char* SubmitScoreMethodName = "NxSocialGPGSSubmitScore";
    static constexpr const char* ShowAchievementsUiMethodName = "NxSocialGPGSShowAchievementsUI";
    static constexpr const char* ShowLeaderboardUiMethodName = "NxSocialGPGSShowLeaderboardUI";
    static constexpr const char* GetServerAuthCodeMethodName = "NxSocialGPGSGetServerAuthCode";
    static constexpr const char* HasPermissionMethodName = "NxSocialGPGSHasPermission";
    static constexpr const char* RequestPermissionMethodName = "NxSocialGPGSRequestPermission";
    static constexpr const char* SignOutMethodName = "NxSocialGPGSSignOut";

    SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, const IGpgsSettings* settings);

    ILocalUserGpgs& localUser() override { return *user; }
    // True exactly when the constructor found a non-empty web client id. GetServerAuthCode checks
    // this before it calls Java.
    bool IsRequestedAuthCode() const override { return webClientId.has_value() && !webClientId->empty(); }
    void Activate() override;
    void SignOut() override;
    // Empty without a web client id, and then Java is not asked.
    std::string GetServerAuthCode() override;
    bool HasPermission(GooglePermission permission) override;
    void RequestPermission(GooglePermission permission, std::function<void(bool)> callback) override;
    // Only a complete achievement (exactly 100) is sent; partial progress answers false at once.
    void ReportProgress(const std::string& achievementID, double progress,
                        std::function<void(bool)> callback) override;
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    static constexpr const char* LoadScoresMethodName = "NxSocialGPGSLoadScores";
    static constexpr const char* LoadAchievementsMethodName = "NxSocialGPGSLoadAchievements";

    // Returns a reference, so a change made through it alters the stored configuration without a
    // call to the setter.
    LeaderboardConfiguration& GetLeaderboardConfiguration() { return leaderboardConfiguration; }
    void SetLeaderboardConfiguration(LeaderboardConfiguration value) { leaderboardConfiguration = value; }
    std::shared_ptr<AchievementGpgs> CreateAchievement();
    std::shared_ptr<LeaderboardGpgs> CreateLeaderboard();
    void LoadAchievements(std::function<void(const AchievementList&)> callback) override;
    void LoadAchievementDescriptions(std::function<void(const AchievementList&)> callback) {
        LoadAchievements(std::move(callback));
    }
    // A time scope other than 0 or 1 is sent as 2 (all time).
    void LoadScores(const std::string& leaderboardID, LeaderboardType leaderboardType, int timeScope,
                    int rowCount, std::function<void(const ScoreList&)> callback) override;
    void LoadScores(const std::string& leaderboardID, std::function<void(const ScoreList&)> callback);
    // Sign-in goes through the local user; these never answer.
    void Authenticate(ILocalUserGpgs&, std::function<void(bool)>) {}
    void LoadFriends(ILocalUserGpgs&, std::function<void(bool)>) {}

private:
    LeaderboardConfiguration leaderboardConfiguration;
    // Copied from the settings at construction; no value stands for missing settings as well as
    // for an empty id.
    std::optional<std::string> webClientId;
    // Shared ownership: GpgsManager keeps the same object, and SavedGamesGpgs reaches it through
    // localUser() to sign in.
    std::shared_ptr<ILocalUserGpgs> user;
};

// Refuses everything on stores without Google Play. Requests with a callback are answered with
// false straight away instead of being dropped, so callers do not wait for an answer that cannot
// come.
class SocialGpgsDummy final : public ISocialGpgs {
public:
    ILocalUserGpgs& localUser() override { return user; }
    bool IsRequestedAuthCode() const override { return false; }
    void Activate() override {}
    void SignOut() override {}
    std::string GetServerAuthCode() override { return {}; }
    bool HasPermission(GooglePermission) override { return false; }
    void RequestPermission(GooglePermission, std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}

private:
    // A separate object from the one GpgsManager hands out. That makes no difference, because the
    // dummy user holds no state.
    LocalUserGpgsDummy user;
};

// An achievement the game can hold and report on. It refers to the social platform weakly, so
// keeping achievements around does not keep the platform alive, and the pointer must be locked and
// tested before use.
class AchievementGpgs {
public:
    AchievementGpgs() = default;
    AchievementGpgs(const NativeAchievement& record, std::weak_ptr<ISocialGpgs> platform);

    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    int currentSteps = 0;
    int totalSteps = 0;
    std::weak_ptr<ISocialGpgs> socialGpgs;
    std::string id;
    std::string title;
    double percentCompleted = 0; // 0-100
    Orvo::DateTime lastReportedDate;
    std::string achievedDescription;
    std::string unachievedDescription;
    int points = 0;

    bool IsIncremental() const { return type == AchievementType::Incremental; }
    bool hidden() const { return state == AchievementState::Hidden; }
    bool completed() const { return state == AchievementState::Unlocked; }
    // NotImplementedException for an incremental achievement.
    void ReportProgress(std::function<void(bool)> callback);
};

// A leaderboard entry that can also be submitted. Here too the platform is held weakly, so a score
// may outlive the manager's objects.
class ScoreGpgs {
public:
    std::weak_ptr<ISocialGpgs> socialGpgs;
    std::string leaderboardID;
    int64_t value = 0;
    Orvo::DateTime date;
    std::string formattedValue;
    std::string userID;
    int rank = 0;

    void ReportScore(std::function<void(bool)> callback);
};

// A leaderboard with its filters, the scores last loaded and the local player's own score. It has
// to be owned by a shared_ptr, as the one from CreateLeaderboard is, because shared_from_this
// works on nothing else.
class LeaderboardGpgs : public std::enable_shared_from_this<LeaderboardGpgs> {
public:
    static constexpr const char* DefaultTitle = "Default";
    static constexpr int DefaultMaxRange = 25;
    static constexpr LeaderboardType DefaultLeaderboardType = LeaderboardType::CurrentPlayer;
    // All time, on the scale where 0 is today and 1 is this week.
    static constexpr int DefaultTimeScope = 2;

    std::weak_ptr<ISocialGpgs> socialGpgs;
    std::string id;
    std::string title = DefaultTitle;
    int maxRange = DefaultMaxRange;
    int timeScope = DefaultTimeScope;
    Abstraction::GooglePlayGameServices::LeaderboardType leaderboardType = DefaultLeaderboardType;
    std::vector<std::shared_ptr<ScoreGpgs>> scores;
    std::shared_ptr<ScoreGpgs> localUserScore;

    bool loading() const { return isLoading; }
    // Stores the scores; a board of other players then loads the local player's own score too. One answer.
    void LoadScores(std::function<void(bool)> callback);
    void LoadLocalUserScore(std::function<void(bool)> callback);
    void SetUserFilter() { throw NotImplementedException("The method or operation is not implemented."); }

private:
    // Atomic because loading() can be read on the game's thread while an answer arrives on the
    // Java thread.
    std::atomic<bool> isLoading{false};
};

// Key-value progress with a cloud copy. Setters change memory alone unless shouldSaveImmediately
// is true, so several values can be set and then sent with one Save. Both delegates must be
// subscribed before the request whose answer they should see.
class ISavedGamesGpgs {
public:
    virtual ~ISavedGamesGpgs() = default;
    // Gets true when a cloud copy has replaced the values in memory, and false when there was no
    // usable copy and they were kept. Handlers run on the thread the answer came on.
    Orvo::MulticastDelegate<bool> OnProgressLoad;
    Orvo::MulticastDelegate<bool> OnProgressSaved;

    // Stricter than the user's authenticated(): it also needs a finished Initialize and two
    // granted permissions.
    virtual bool IsAuthenticated() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Initialize() = 0;
    virtual void SetBool(const std::string& key, bool value, bool shouldSaveImmediately = false) = 0;
    virtual void SetFloat(const std::string& key, float value, bool shouldSaveImmediately = false) = 0;
    virtual void SetDouble(const std::string& key, double value, bool shouldSaveImmediately = false) = 0;
    virtual void SetInt(const std::string& key, int value, bool shouldSaveImmediately = false) = 0;
    virtual void SetDateTime(const std::string& key, Orvo::DateTime value,
                             bool shouldSaveImmediately = false) = 0;
    virtual void SetString(const std::string& key, const std::string& value,
                           bool shouldSaveImmediately = false) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue = false) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) = 0;
    virtual double GetDouble(const std::string& key, double defaultValue = 0) = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    virtual Orvo::DateTime GetDateTime(const std::string& key, Orvo::DateTime defaultValue = {}) = 0;
    virtual std::optional<std::string> GetString(const std::string& key,
                                                 std::optional<std::string> defaultValue = std::nullopt) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    virtual void LoadGameProgress() = 0;
    virtual void DeleteGameProgress() = 0;
};

// Named values kept in memory and saved whole to the player's cloud save as one JSON object. Answers come
// on the Java thread. Thread-safe: the map is guarded.
class SavedGamesGpgs final : public ISavedGamesGpgs, public std::enable_shared_from_this<SavedGamesGpgs> {
public:
    static constexpr const char* InitMethodName = "NxSavedGamesGPGSInit";
    static constexpr const char* SetCallbacksMethodName = "NxSavedGamesGPGSSetCallbacks";
    static constexpr const char* LoadGameProgressMethodName = "NxSavedGamesGPGSLoadGameProgress";
    static constexpr const char* SaveGameProgressMethodName = "NxSavedGamesGPGSSaveGameProgress";
    static constexpr const char* DeleteGameProgressMethodName = "NxSavedGamesGPGSDeleteGameProgress";

    explicit SavedGamesGpgs(std::shared_ptr<ISocialGpgs> socialGpgs) : socialGpgs(std::move(socialGpgs)) {}

    bool IsAuthenticated() override;
    bool IsLoaded() const override { return isLoaded; }
    void Initialize() override;
    // Default arguments are chosen by the static type of the call, so a call through
    // ISavedGamesGpgs uses the interface's values. These repeat them, and both places must change
    // together.
    void SetBool(const std::string& key, bool value, bool shouldSaveImmediately = false) override;
    void SetFloat(const std::string& key, float value, bool shouldSaveImmediately = false) override;
    void SetDouble(const std::string& key, double value, bool shouldSaveImmediately = false) override;
    void SetInt(const std::string& key, int value, bool shouldSaveImmediately = false) override;
    void SetDateTime(const std::string& key, Orvo::DateTime value,
                     bool shouldSaveImmediately = false) override;
    void SetString(const std::string& key, const std::string& value,
                   bool shouldSaveImmediately = false) override;
    bool GetBool(const std::string& key, bool defaultValue = false) override;
    float GetFloat(const std::string& key, float defaultValue = 0) override;
    double GetDouble(const std::string& key, double defaultValue = 0) override;
    int GetInt(const std::string& key, int defaultValue = 0) override;
    Orvo::DateTime GetDateTime(const std::string& key, Orvo::DateTime defaultValue = {}) override;
    std::optional<std::string> GetString(const std::string& key,
                                         std::optional<std::string> defaultValue = std::nullopt) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    void LoadGameProgress() override;
    void DeleteGameProgress() override;

    // The native side's answers.
    void OnGameProgressSaved(bool success);
    // Public because Java's answer arrives through a proxy that calls it. It can also be called
    // directly with JSON text, and any text other than a JSON object leaves the progress
    // untouched.
    void OnJsonGameProgressLoaded(const std::string& json);

private:
    void Set(const std::string& key, Orvo::Json value, bool shouldSaveImmediately);
    std::optional<Orvo::Json> Find(const std::string& key);

    // Used for the permission checks and the sign-in. Owning it keeps the platform and its user
    // alive as long as the saved games are.
    std::shared_ptr<ISocialGpgs> socialGpgs;
    // Guards gameProgress. It is not recursive, so Save, Find and the public getters must not be
    // called while it is held.
    std::mutex mutex;
    // Stays a JSON object at all times: it starts as one, DeleteAll puts in a new one, and a
    // loaded value of another kind is refused. Lookup, assignment and erasure by key depend on
    // that.
    Orvo::Json gameProgress = Orvo::Json::object();
    // Becomes true when Initialize finds the player signed in, and makes later calls to it return
    // at once. Atomic because the second pass of Initialize runs on the Java thread.
    std::atomic<bool> isInitialized{false};
    // True after a cloud copy was taken over. A failed save clears it, as does the start of
    // handling a new load answer.
    std::atomic<bool> isLoaded{false};
};

// Stores nothing. Each getter returns a fixed value and does not use the caller's default, so
// GetInt(key, 5) gives 0 here. Neither delegate is invoked, so code must not wait for a load to
// finish on such a store.
class SavedGamesGpgsDummy final : public ISavedGamesGpgs {
public:
    bool IsAuthenticated() override { return false; }
    bool IsLoaded() const override { return false; }
    void Initialize() override {}
    void SetBool(const std::string&, bool, bool) override {}
    void SetFloat(const std::string&, float, bool) override {}
    void SetDouble(const std::string&, double, bool) override {}
    void SetInt(const std::string&, int, bool) override {}
    void SetDateTime(const std::string&, Orvo::DateTime, bool) override {}
    void SetString(const std::string&, const std::string&, bool) override {}
    bool GetBool(const std::string&, bool) override { return false; }
    float GetFloat(const std::string&, float) override { return 0; }
    double GetDouble(const std::string&, double) override { return 0; }
    int GetInt(const std::string&, int) override { return 0; }
    Orvo::DateTime GetDateTime(const std::string&, Orvo::DateTime) override {
        return Orvo::DateTime::MinValue();
    }
    std::optional<std::string> GetString(const std::string&, std::optional<std::string>) override {
        return std::nullopt;
    }
    bool HasKey(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}
    void DeleteAll() override {}
    void Save() override {}
    void LoadGameProgress() override {}
    void DeleteGameProgress() override {}
};

// The three objects, made once: the real ones on a Google Play build, dummies on other stores.
class GpgsManager {
public:
    // Makes the set on the first call and returns the same one afterwards, until
    // SetGooglePlayBuild or a process reset drops it. References taken from the accessors below
    // belong to that set, so fetch them again after either event.
    static GpgsManager& Instance();
    static ISocialGpgs& SocialGpgs() { return *Instance().socialGpgs; }
    static ILocalUserGpgs& LocalUserGpgs() { return *Instance().localUserGpgs; }
    static ISavedGamesGpgs& SavedGamesGpgs() { return *Instance().savedGamesGpgs; }
    // Tells whether the feature is switched on for this build, not whether the player is signed
    // in. It needs a Google Play build, an existing settings asset and its isGpgsEnabled flag.
    // Instance does not look at that flag: a Google Play build gets the real objects even when it
    // is off.
    static bool IsGpgsAvailable();

    // Which store the build is for (empty: the one the platform reports). The next Instance makes the
    // objects anew for it.
    static void SetGooglePlayBuild(std::optional<bool> googlePlayBuild);

private:
    // Private, so a set can be made just through Instance, and real objects and dummies are not
    // mixed within one set.
    explicit GpgsManager(bool googlePlayBuild);

    // Held by interface type, so callers see no difference between the real objects and the
    // dummies.
    std::shared_ptr<ISocialGpgs> socialGpgs;
    std::shared_ptr<ILocalUserGpgs> localUserGpgs;
    std::shared_ptr<ISavedGamesGpgs> savedGamesGpgs;
};

} // namespace Modules::General::GooglePlayGameServices
