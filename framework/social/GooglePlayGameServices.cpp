/*
 * Carries sign-in, social calls and saved games to static Java methods, and takes the answers back
 * through proxy callbacks. GpgsManager builds the user, social and saved-games objects, and the
 * saved games ask the social object about permissions and sign-in. Progress lives in one JSON
 * object in memory: setters change it, Save sends it whole, and a usable cloud copy replaces it
 * whole. Save and load requests return without effect until Initialize has succeeded for a
 * signed-in player and both permissions are held. Each mutex guards just the shared data and is
 * released before a Java call or a callback.
 */
#include "framework/social/GooglePlayGameServices.h"

#include "engine/base/ProcessState.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/Platform/NxApplicationStateRegister.h"
#include "framework/platform/Bridge/NxAndroidJavaCallback.h"
#include "framework/platform/Bridge/NxAndroidJavaSingletone.h"

#include <cmath>
#include <regex>

namespace Modules::General::GooglePlayGameServices {

namespace {

// Marker types naming the Java classes through the bridge.
struct NxLocalUserGPGS {};
struct NxSocialGPGS {};
struct NxSavedGamesGPGS {};

template <class T>
void RegisterInPackage() {
    // A static of a function template exists once per T, so each marker type is registered one
    // time, even when several threads make the first call together.
    static std::once_flag once;
    std::call_once(once, [] {
        NxAndroidJavaSingletone<T>::RegisterClassName(Reflection::SimpleTypeName(Reflection::TypeNameOf<T>()),
                                                      std::string("NxSocialGPGS"));
    });
}

template <class T>
struct Java {
    // Call(method) picks this overload because R cannot be deduced; Call<bool>(method) picks the
    // one that returns a value. Both register the class first, so callers need not.
    static void Call(std::string_view method, const Orvo::JavaArgs& args = {}) {
        RegisterInPackage<T>();
        NxAndroidJavaSingletone<T>::CallStatic(method, args);
    }
    template <class R>
    static R Call(std::string_view method, const Orvo::JavaArgs& args = {}) {
        RegisterInPackage<T>();
        return NxAndroidJavaSingletone<T>::template CallStatic<R>(method, args);
    }
};

// Java gets a proxy even when the caller passed no callback. The emptiness test runs when the
// answer arrives, because invoking an empty std::function throws.
NxAndroidJavaCallback::JavaBridgeProxyCallback BoolProxy(std::function<void(bool)> callback) {
    return NxAndroidJavaCallback::ProxyCallback<bool>(
        [callback = std::move(callback)](bool value) {
            if (callback)
                callback(value);
        },
        -1.0f);
}

// ISO 8601 as the date-times are written ("yyyy-MM-ddTHH:mm:ss[.fffffff][Z]").
std::optional<Orvo::DateTime> ParseIso(const std::string& text) {
    static const std::regex pattern(
        R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,7}))?(Z)?$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return std::nullopt;
    const int year = std::stoi(m[1]), month = std::stoi(m[2]), day = std::stoi(m[3]);
    const int hour = std::stoi(m[4]), minute = std::stoi(m[5]), second = std::stoi(m[6]);
    // The month is checked before DaysInMonth is asked, so that call gets a value from 1 to 12.
    // The pattern admits no signs, which is why hours, minutes and seconds need just an upper
    // limit.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > Orvo::DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (m[7].matched) {
        std::string digits = m[7].str();
        // Padding on the right turns the fraction into ticks of 100 ns: ".5" becomes 5000000
        // ticks, and ".0012" becomes "0012000", which is 12000 ticks or 1.2 ms.
        digits.resize(7, '0');
        fraction = std::stoll(digits);
    }
    const auto kind = m[8].matched ? Orvo::DateTimeKind::Utc : Orvo::DateTimeKind::Unspecified;
    // The inner date-time yields the ticks of the whole second; the outer one adds the fraction
    // and is given the kind again, since a tick count does not carry it.
    return Orvo::DateTime(Orvo::DateTime(year, month, day, hour, minute, second, kind).Ticks() + fraction,
                          kind);
}

} // namespace

// Asks the platform for the store directly; the override set through
// GpgsManager::SetGooglePlayBuild plays no part here.
bool NxGPGSSettings::IsGpgsEnabled() const {
    return isGpgsEnabled && PlatformInfo::AndroidTarget() == AndroidTarget::GooglePlay;
}

// ---- local user

std::string LocalUserGpgs::userName() const {
    std::lock_guard lock(mutex);
    return name;
}

std::string LocalUserGpgs::id() const {
    std::lock_guard lock(mutex);
    return identifier;
}

bool LocalUserGpgs::authenticated() const {
    return Java<NxLocalUserGPGS>::Call<bool>(IsAuthenticatedMethodName);
}

bool LocalUserGpgs::underage() const {
    return Java<NxLocalUserGPGS>::Call<bool>(IsUnderAgeMethodName);
}

// The profile is stored before the callback runs, so the callback can already read the new name
// and id. An empty or unreadable profile leaves the old values, and the callback still gets true,
// because it reports the sign-in and not the profile.
void LocalUserGpgs::Authenticate(std::function<void(bool)> callback) {
    Java<NxLocalUserGPGS>::Call(
        AuthenticateMethodName, {BoolProxy([this, callback](bool success) {
            if (success) {
                const auto json = Java<NxLocalUserGPGS>::Call<std::string>(GetCurrentPlayerJsonMethodName);
                if (!json.empty()) {
                    try {
                        const auto profile = Orvo::FromJsonText<NativeUserProfile>(json);
                        // Locked after the Java call and the parsing, and released at the end of
                        // the try block. The callback below may therefore call userName, which
                        // locks this same non-recursive mutex.
                        std::lock_guard lock(mutex);
                        name = profile.displayName;
                        identifier = profile.id;
                    } catch (const std::exception& error) {
                        CustomDebug::LogError("[GPGS] player profile unreadable: " +
                                              std::string(error.what()));
                    }
                }
            }
            if (callback)
                callback(success);
        })});
}

// ---- social platform

SocialGpgs::SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, const IGpgsSettings* settings)
    : user(std::move(localUser)) {
    // The id is copied, so the settings are not needed after construction. Null settings or an
    // empty id leave webClientId unset.
    if (settings && !settings->WebClientId().empty())
        webClientId = settings->WebClientId();
}

void SocialGpgs::Activate() {
    CustomDebug::Log(std::string("Activate social for Android"));
    // Java receives one argument either way: the id, or a default-made JavaValue when there is
    // none.
    Java<NxSocialGPGS>::Call(InitMethodName,
                             {webClientId ? Orvo::JavaValue(*webClientId) : Orvo::JavaValue()});
}

void SocialGpgs::SignOut() {
    Java<NxSocialGPGS>::Call(SignOutMethodName);
}

std::string SocialGpgs::GetServerAuthCode() {
    if (!IsRequestedAuthCode())
        return {};
    return Java<NxSocialGPGS>::Call<std::string>(GetServerAuthCodeMethodName);
}

bool SocialGpgs::HasPermission(GooglePermission permission) {
    return Java<NxSocialGPGS>::Call<bool>(HasPermissionMethodName, {static_cast<int32_t>(permission)});
}

void SocialGpgs::RequestPermission(GooglePermission permission, std::function<void(bool)> callback) {
    Java<NxSocialGPGS>::Call(RequestPermissionMethodName,
                             {static_cast<int32_t>(permission), BoolProxy(std::move(callback))});
}

void SocialGpgs::ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool)> callback) {
    // The comparison is exact: 99.9 is answered false on the caller's thread before this returns,
    // while 100.0 goes to Java and is answered later through the proxy.
    if (progress != 100.0) {
        if (callback)
            callback(false);
        return;
    }
    Java<NxSocialGPGS>::Call(UnlockAchievementMethodName, {achievementID, BoolProxy(std::move(callback))});
}

void SocialGpgs::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) {
    Java<NxSocialGPGS>::Call(SubmitScoreMethodName, {score, board, BoolProxy(std::move(callback))});
}

void SocialGpgs::ShowAchievementsUI() {
    Java<NxSocialGPGS>::Call(ShowAchievementsUiMethodName);
}
void SocialGpgs::ShowLeaderboardUI() {
    Java<NxSocialGPGS>::Call(ShowLeaderboardUiMethodName);
}

// ---- saved games

bool SavedGamesGpgs::IsAuthenticated() {
    // Evaluation stops at the first false, so Java is not asked about permissions before
    // initialization.
    return isInitialized && socialGpgs->HasPermission(GooglePermission::DriveAppFolder) &&
           socialGpgs->HasPermission(GooglePermission::GamesLite);
}

// Takes one pass when the player is signed in. Otherwise it starts a sign-in and, on success,
// calls itself again, which repeats the Java init call and then registers the callbacks. A refused
// sign-in leaves isInitialized false, so a later call can try again.
void SavedGamesGpgs::Initialize() {
    if (isInitialized)
        return;
    Java<NxSavedGamesGPGS>::Call(InitMethodName);
    if (socialGpgs->localUser().authenticated()) {
        isInitialized = true;
        // The weak pointer lets the proxies outlive this object: an answer that comes after its
        // destruction finds nothing to lock and is dropped.
        std::weak_ptr<SavedGamesGpgs> weak = weak_from_this();
        auto saved = BoolProxy([weak](bool success) {
            if (auto self = weak.lock())
                self->OnGameProgressSaved(success);
        });
        auto loaded = NxAndroidJavaCallback::ProxyCallback<std::string>(
            [weak](std::string json) {
                if (auto self = weak.lock())
                    self->OnJsonGameProgressLoaded(json);
            },
            -1.0f);
        Java<NxSavedGamesGPGS>::Call(SetCallbacksMethodName, {saved, loaded});
        return;
    }
    std::weak_ptr<SavedGamesGpgs> weak = weak_from_this();
    socialGpgs->localUser().Authenticate([weak](bool success) {
        if (auto self = weak.lock(); self && success)
            self->Initialize();
    });
}

// The path shared by the setters; an existing key is overwritten. The inner block ends the lock
// before Save, which takes the same mutex and would otherwise deadlock.
void SavedGamesGpgs::Set(const std::string& key, Orvo::Json value, bool shouldSaveImmediately) {
    {
        std::lock_guard lock(mutex);
        gameProgress[key] = std::move(value);
    }
    if (shouldSaveImmediately)
        Save();
}

void SavedGamesGpgs::SetBool(const std::string& key, bool value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetFloat(const std::string& key, float value, bool save) {
    Set(key, Orvo::JsonDetail::ShortestFloat(value), save);
}
void SavedGamesGpgs::SetDouble(const std::string& key, double value, bool save) {
    Set(key, value, save);
}
void SavedGamesGpgs::SetInt(const std::string& key, int value, bool save) {
    Set(key, value, save);
}
// JSON has no date type, so the value is kept as ISO text, which GetDateTime reads back with
// ParseIso.
void SavedGamesGpgs::SetDateTime(const std::string& key, Orvo::DateTime value, bool save) {
    Set(key, value.ToIsoString(), save);
}
void SavedGamesGpgs::SetString(const std::string& key, const std::string& value, bool save) {
    Set(key, value, save);
}

std::optional<Orvo::Json> SavedGamesGpgs::Find(const std::string& key) {
    std::lock_guard lock(mutex);
    auto found = gameProgress.find(key);
    if (found == gameProgress.end())
        return std::nullopt;
    // Hands out a copy, so the caller can inspect it without the lock while another thread changes
    // the map.
    return *found;
}

// No conversion here: a stored number 1 or text "true" gives the default.
bool SavedGamesGpgs::GetBool(const std::string& key, bool defaultValue) {
    auto value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

double SavedGamesGpgs::GetDouble(const std::string& key, double defaultValue) {
    auto value = Find(key);
    if (!value)
        return defaultValue;
    if (value->is_number())
        return value->get<double>();
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    if (value->is_string())
        return std::stod(value->get<std::string>()); // a text that is no number fails, as a conversion does
    return defaultValue;
}

float SavedGamesGpgs::GetFloat(const std::string& key, float defaultValue) {
    return Find(key) ? static_cast<float>(GetDouble(key, defaultValue)) : defaultValue;
}

// Whole numbers are read directly; the rest goes through GetDouble and is rounded: 2.5 gives 2,
// 3.5 gives 4, true gives 1 and the text "7.6" gives 8.
int SavedGamesGpgs::GetInt(const std::string& key, int defaultValue) {
    auto value = Find(key);
    if (!value)
        return defaultValue;
    if (value->is_number_integer())
        return static_cast<int>(value->get<int64_t>());
    // A conversion rounds to the nearest even integer, as the platform's does.
    return static_cast<int>(std::nearbyint(GetDouble(key, defaultValue)));
}

// A missing or non-text value gives the default, but text that ParseIso refuses, such as a 30
// February, throws InvalidCastException.
Orvo::DateTime SavedGamesGpgs::GetDateTime(const std::string& key, Orvo::DateTime defaultValue) {
    auto value = Find(key);
    if (!value || !value->is_string())
        return defaultValue;
    auto parsed = ParseIso(value->get<std::string>());
    if (!parsed)
        throw General::InvalidCastException("String '" + value->get<std::string>() +
                                            "' was not recognized as a valid DateTime.");
    return *parsed;
}

std::optional<std::string> SavedGamesGpgs::GetString(const std::string& key,
                                                     std::optional<std::string> defaultValue) {
    auto value = Find(key);
    if (!value)
        return defaultValue;
    // Text stays text, also when it looks like a date.
    if (value->is_string())
        return value->get<std::string>();
    if (value->is_null())
        return defaultValue;
    // Other kinds come back as their JSON text: the number 42 as "42", true as "true".
    return value->dump();
}

bool SavedGamesGpgs::HasKey(const std::string& key) {
    return Find(key).has_value();
}

// Unlike the setters, this saves without being asked, but not when the key was absent.
void SavedGamesGpgs::DeleteKey(const std::string& key) {
    {
        std::lock_guard lock(mutex);
        if (!gameProgress.erase(key))
            return;
    }
    Save();
}

void SavedGamesGpgs::DeleteAll() {
    {
        std::lock_guard lock(mutex);
        if (gameProgress.empty())
            return;
        // Reset to an empty object and not to null, so Save then writes "{}" and key lookups keep
        // working.
        gameProgress = Orvo::Json::object();
    }
    Save();
}

void SavedGamesGpgs::Save() {
    if (!IsAuthenticated())
        return;
    std::string json;
    {
        std::lock_guard lock(mutex);
        // The text is made under the lock and sent after it, so a slow Java call does not hold up
        // readers and writers.
        json = gameProgress.dump();
    }
    CustomDebug::Log("[GPGS] save game progress: " + json);
    Java<NxSavedGamesGPGS>::Call(SaveGameProgressMethodName, {json});
}

void SavedGamesGpgs::LoadGameProgress() {
    if (!IsAuthenticated())
        return;
    CustomDebug::Log(std::string("[GPGS] load game progress"));
    Java<NxSavedGamesGPGS>::Call(LoadGameProgressMethodName);
}

// Leaves gameProgress as it is, so a later Save sends those values again; DeleteAll is the call
// that empties the memory.
void SavedGamesGpgs::DeleteGameProgress() {
    if (!IsAuthenticated())
        return;
    CustomDebug::Log(std::string("[GPGS] delete game progress"));
    Java<NxSavedGamesGPGS>::Call(DeleteGameProgressMethodName);
}

void SavedGamesGpgs::OnGameProgressSaved(bool success) {
    CustomDebug::Log(std::string("[GPGS] game progress saved: ") + (success ? "true" : "false"));
    if (!success) {
        isLoaded = false;
        LoadGameProgress();
    }
    OnProgressSaved.Invoke(success);
}

void SavedGamesGpgs::OnJsonGameProgressLoaded(const std::string& json) {
    CustomDebug::Log("[GPGS] game progress loaded: " + json);
    // Cleared first, so an unusable answer leaves the flag false.
    isLoaded = false;
    Orvo::Json loaded;
    try {
        // Empty text, broken JSON and JSON of another kind, such as [1,2], all end in the branch
        // below, since none of them yields an object.
        loaded = json.empty() ? Orvo::Json() : Orvo::Json::parse(json);
    } catch (const std::exception&) {
        loaded = Orvo::Json();
    }
    if (!loaded.is_object()) {
        // An empty cloud copy (a failed save never reached the cloud, or nothing was ever saved) holds
        // nothing to replace the progress with: what is in memory stays, unsaved but not lost.
        CustomDebug::Log(std::string("[GPGS] no cloud copy; the progress in memory is kept"));
        OnProgressLoad.Invoke(false);
        return;
    }
    {
        // The block closes before OnProgressLoad fires, so handlers can call the getters, which
        // lock this mutex.
        std::lock_guard lock(mutex);
        gameProgress = std::move(loaded);
    }
    OnProgressLoad.Invoke(true);
    isLoaded = true;
}

// ---- manager

namespace {
std::optional<bool>& GooglePlayOverride() {
    static std::optional<bool> value;
    return value;
}
std::unique_ptr<GpgsManager>& Slot() {
    static std::unique_ptr<GpgsManager> instance;
    // Registered once, at the first Slot call. A process reset then drops both the manager and the
    // store override.
    static const Orvo::ProcessState::Registration reset = Orvo::ProcessState::OnReset([] {
        instance.reset();
        GooglePlayOverride().reset();
    });
    return instance;
}
bool IsGooglePlayBuild() {
    return GooglePlayOverride().value_or(PlatformInfo::AndroidTarget() == AndroidTarget::GooglePlay);
}
} // namespace

GpgsManager::GpgsManager(bool googlePlayBuild) {
    if (googlePlayBuild) {
        const IGpgsSettings* settings =
            NxGPGSSettings::DoesInstanceExist() ? &NxGPGSSettings::Instance() : nullptr;
        // Inside GpgsManager the plain names LocalUserGpgs, SocialGpgs and SavedGamesGpgs mean its
        // static accessors, so the classes need the namespace in front. The same user object is
        // given to the social object, so a sign-in through either is seen by both.
        auto user = std::make_shared<GooglePlayGameServices::LocalUserGpgs>();
        auto social = std::make_shared<GooglePlayGameServices::SocialGpgs>(user, settings);
        localUserGpgs = user;
        socialGpgs = social;
        savedGamesGpgs = std::make_shared<GooglePlayGameServices::SavedGamesGpgs>(social);
    } else {
        localUserGpgs = std::make_shared<LocalUserGpgsDummy>();
        socialGpgs = std::make_shared<SocialGpgsDummy>();
        savedGamesGpgs = std::make_shared<SavedGamesGpgsDummy>();
    }
}

GpgsManager& GpgsManager::Instance() {
    // The constructor is private, which std::make_unique could not reach, hence the plain new.
    if (!Slot())
        Slot().reset(new GpgsManager(IsGooglePlayBuild()));
    return *Slot();
}

bool GpgsManager::IsGpgsAvailable() {
    return IsGooglePlayBuild() && NxGPGSSettings::DoesInstanceExist() &&
           NxGPGSSettings::Instance().isGpgsEnabled;
}

void GpgsManager::SetGooglePlayBuild(std::optional<bool> googlePlayBuild) {
    Slot().reset();
    GooglePlayOverride() = googlePlayBuild;
}

} // namespace Modules::General::GooglePlayGameServices
